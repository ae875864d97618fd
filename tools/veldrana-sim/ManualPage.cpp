#include "ManualPage.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "CsvRows.h"
#include "NumberText.h"
#include "OptionTable.h"
#include "WaterReport.h"
#include "WaterRun.h"

namespace veldrana_sim {

namespace {

bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsLowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// What the manual page says of an option beyond its --help text: how files are written, what
// the bounds mean in use. The same conventions as the help: '~' an unbreakable space.
std::vector<std::pair<std::string_view, std::string>> ManualDetails() {
    using std::string;
    return {
        {"--ticks",
         "The progress goes to standard error, and only when that is a terminal and "
         "the CSV does not go to the same one."},
        {"--summary",
         "A turn is 360 model degrees of travel in one sense; a clockwise step from "
         "0 lands on 360, the same place, and travels nothing. With --reverse-at the machine "
         "never goes round, and the line is called turns' worth of travel: the sweeps' "
         "degrees in each sense, added up and counted in 360s."},
        {"--plot",
         "The picture is drawn with Qt on its offscreen platform whatever QT_QPA_PLATFORM "
         "names; no display is needed, and Qt's own messages are not printed. The name must end "
         "in .png if it has an extension. A regular file, or a new one, is written whole beside "
         "FILE.png and then put in its place; a symbolic link is followed. The new file keeps "
         "the old one's permissions, and its owner and group where the user may give them; a "
         "file the user may not write is refused, as a shell's redirection refuses it. A file "
         "with other hard links is not written through them: the new file takes this name only, "
         "and the other names keep the old contents. A pipe or a device (such as /dev/stdout) "
         "is written straight through (see PIPES AND CLOSED OUTPUTS)."},
        {"--water", "See WATER ON THE FIELD."},
        {"--water-map",
         "Beside the depth, the map shows the towers' circles and the tip's, a scale bar in "
         "metres, and the settings and the main figures in a caption. It is drawn with Qt on "
         "its offscreen platform whatever QT_QPA_PLATFORM names, and written as --plot's "
         "picture is."},
        {"--water-csv", "A grid of more rows than a spreadsheet opens (" +
                            std::to_string(kSpreadsheetRows) +
                            " with the header) is still written, with a note on standard error."},
        {"--water-profile",
         "The rows run from 1 m out to one wetted radius beyond the tip, or the end gun's "
         "throw where that is farther; each gives the mean, "
         "lowest and highest depth of its cans, and their CU (Christiansen's). A trace, where "
         "no CU is given, is a mean depth under " +
             number_text::Shortest(water::kTraceShare * 100) +
             " % of the run's mean gross depth: a few drops on some cans beyond the tip, which "
             "alone would decide the CU and put it below zero."},
        {"--sprinkler-spacing",
         "Sprinklers more than two wetted radii apart are refused: they leave dry strips."},
        {"--cell-size",
         "Cells finer than a " + number_text::Shortest(water::kMostCellsPerWettedRadius) +
             "th of the wetted radius are refused, as they cost time and show nothing new; "
             "cells coarser than a quarter of it smooth the stripes and the rim away, and the "
             "report's grid line and a note on standard error say so. A ratio within one part in "
             "10^9 of these bounds counts as on them, so that values written exactly at a bound "
             "(--cell-size~0.1556 --wetted-radius~3.112) are taken though binary arithmetic "
             "puts them a few units in the last place beyond it."},
        {"--efficiency", "85 is that of a centre pivot with spray heads."},
        {"--percent-table",
         "Each text is read as --percent reads it; the depth of a row is "
         "flow~x~time~/~area."},
        {"--decimal-comma",
         "Only the marks change: the header keeps its names, and the numbers "
         "their digits (see OUTPUT)."},
    };
}

// `text` with its first letter in upper case and a full stop at its end.
std::string Sentence(std::string text) {
    if (!text.empty() && IsLowerLetter(text.front())) {
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    }
    if (!text.empty() && text.back() != '.') {
        text += '.';
    }
    return text;
}

// The words of an option's argument that a reader replaces, "TICK|TEXT" for
// "TICK:percent=TEXT": those with a capital letter.
std::string Placeholders(std::string_view argument) {
    std::string words;
    std::string word;
    auto flush = [&] {
        if (std::any_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
            words += (words.empty() ? "" : "|") + word;
        }
        word.clear();
    };
    for (char c : argument) {
        if (c == '|' || c == ':' || c == '=' || c == '\n') {
            flush();
        } else {
            word += c;
        }
    }
    flush();
    return words;
}

// One form of an option's argument as a tag: the placeholders in italics, the rest in bold
// and the '|' between choices in roman.
std::string TagOf(std::string_view name, std::string_view form) {
    std::string tag = "\\fB" + RoffText(name) + "\\fR";
    if (form.empty()) {
        return tag;
    }
    tag += ' ';
    std::string word;
    auto flush = [&] {
        if (!word.empty()) {
            const bool placeholder = !Placeholders(word).empty();
            tag += (placeholder ? "\\fI" : "\\fB") + RoffText(word) + "\\fR";
        }
        word.clear();
    };
    for (char c : form) {
        if (c == '|' || c == ':' || c == '=') {
            flush();
            tag += c == '|' ? std::string("|") : "\\fB" + std::string(1, c) + "\\fR";
        } else {
            word += c;
        }
    }
    flush();
    return tag;
}

void AppendEntry(std::string& page, const Option& option, std::string_view details) {
    std::string_view forms = option.argument;
    bool first = true;
    do {
        const std::size_t end = std::min(forms.find('\n'), forms.size());
        page += first ? ".TP\n" : ".TQ\n";
        page += TagOf(option.name, forms.substr(0, end)) + "\n";
        forms.remove_prefix(std::min(end + 1, forms.size()));
        first = false;
    } while (!forms.empty());
    const std::string placeholders = Placeholders(option.argument);
    page += RoffText(Sentence(OptionText(option)), placeholders) + "\n";
    if (!details.empty()) {
        page += RoffText(details, placeholders) + "\n";
    }
    std::string_view examples = option.examples;
    if (!examples.empty()) {
        page += ".RS\n.nf\n";
        while (!examples.empty()) {
            const std::size_t end = std::min(examples.find('\n'), examples.size());
            page += "\\fB" + RoffText(examples.substr(0, end)) + "\\fR\n";
            examples.remove_prefix(std::min(end + 1, examples.size()));
        }
        page += ".fi\n.RE\n";
    }
}

void AppendEntries(std::string& page, std::initializer_list<OptionMode> modes) {
    const auto details = ManualDetails();
    for (const Option& option : AllOptions()) {
        if (std::find(modes.begin(), modes.end(), option.mode) == modes.end()) {
            continue;
        }
        const auto found = std::find_if(details.begin(), details.end(),
                                        [&](const auto& d) { return d.first == option.name; });
        AppendEntry(page, option, found == details.end() ? std::string() : found->second);
    }
}

}  // namespace

std::string RoffText(std::string_view text, std::string_view italic) {
    std::vector<std::string_view> words;
    for (std::size_t start = 0; !italic.empty() && start <= italic.size();) {
        const std::size_t bar = std::min(italic.find('|', start), italic.size());
        words.push_back(italic.substr(start, bar - start));
        start = bar + 1;
    }
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const bool wordStart = i == 0 || !IsWordCharacter(text[i - 1]);
        // An option's name, "--name", in bold.
        if (wordStart && text.substr(i).starts_with("--") && i + 2 < text.size() &&
            IsLowerLetter(text[i + 2])) {
            std::size_t end = i + 2;
            while (end < text.size() && (IsLowerLetter(text[end]) || text[end] == '-')) {
                ++end;
            }
            out += "\\fB\\%";  // never hyphenated
            for (std::size_t k = i; k < end; ++k) {
                out += text[k] == '-' ? "\\-" : std::string(1, text[k]);
            }
            out += "\\fR";
            i = end;
            continue;
        }
        // A name_with_underscores (a CSV header, a variable) is never hyphenated.
        if ((i == 0 || std::string_view(" ~(").find(text[i - 1]) != std::string_view::npos) &&
            IsWordCharacter(c)) {
            const std::size_t end = std::min(text.find_first_of(" ~()", i), text.size());
            if (text.substr(i, end - i).find('_') != std::string_view::npos) {
                out += "\\%";
            }
        }
        // A placeholder of the option's argument, as a whole word, in italics.
        if (wordStart && IsWordCharacter(c)) {
            const auto found = std::find_if(words.begin(), words.end(), [&](std::string_view w) {
                const std::size_t end = i + w.size();
                return !w.empty() && text.substr(i).starts_with(w) &&
                       (end == text.size() || !IsWordCharacter(text[end]));
            });
            if (found != words.end()) {
                out += "\\fI" + RoffText(*found) + "\\fR";
                i += found->size();
                continue;
            }
        }
        if (c == '~') {
            out += "\\ ";
        } else if (c == '\\') {
            out += "\\e";
        } else if (c == '\'') {
            out += "\\(aq";
        } else if (c == ',' && i + 1 < text.size() && IsWordCharacter(text[i + 1])) {
            out += ",\\:";  // a list without spaces, as a CSV header, may break after a comma
        } else if (c == '-' && (wordStart || (i + 1 < text.size() && text[i + 1] == '~'))) {
            out += "\\-";  // a minus sign or a dash of a name, not a hyphen
        } else if (c == '.' && out.empty()) {
            out += "\\&.";  // roff would read a line's first '.' as a request
        } else {
            out += c;
        }
        ++i;
    }
    return out;
}

std::string ManualOptions() {
    std::string page = ".SH OPTIONS\n";
    page += RoffText("A value may also be written --name=VALUE. " + RepeatText(), "VALUE") + "\n";
    AppendEntries(page, {OptionMode::TickRun, OptionMode::Either});
    page += ".SS Water on the field\n";
    page += RoffText(Sentence(WaterRunText())) + "\n";
    AppendEntries(page, {OptionMode::WaterOutput, OptionMode::WaterSetting});
    page += ".SS Other options\n";
    AppendEntries(page, {OptionMode::EveryCsv, OptionMode::Answer});
    return page;
}

std::string ManualCsvHeader() {
    constexpr std::size_t kWidth = 70;
    std::string lines;
    std::string_view header = kCsvHeader;
    while (!header.empty()) {
        std::size_t end = header.size();
        if (end > kWidth) {
            end = header.rfind(',', kWidth) + 1;
        }
        lines += std::string(header.substr(0, end)) + "\n";
        header.remove_prefix(end);
    }
    return lines;
}

std::string ManualFormulas() {
    std::string text;
    for (std::string_view paragraph : kFormulas) {
        text += ".PP\n" + RoffText(Sentence(std::string(paragraph))) + "\n";
    }
    return text;
}

std::optional<std::string> FillManualPage(std::string_view page) {
    constexpr std::string_view kMarker = ".\\\" @@";
    std::string out;
    std::vector<std::string_view> filled;
    while (!page.empty()) {
        const std::size_t end = std::min(page.find('\n'), page.size());
        const std::string_view line = page.substr(0, end);
        page.remove_prefix(std::min(end + 1, page.size()));
        if (!line.starts_with(kMarker)) {
            out += std::string(line) + "\n";
            continue;
        }
        const std::string_view name = line.substr(kMarker.size());
        if (std::find(filled.begin(), filled.end(), name) != filled.end()) {
            return std::nullopt;
        }
        filled.push_back(name);
        if (name == "OPTIONS") {
            out += ManualOptions();
        } else if (name == "CSV-HEADER") {
            out += ManualCsvHeader();
        } else if (name == "FORMULAS") {
            out += ManualFormulas();
        } else {
            return std::nullopt;
        }
    }
    return filled.size() == 3 ? std::optional(out) : std::nullopt;
}

}  // namespace veldrana_sim
