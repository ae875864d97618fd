// Writes every number the page's script shares with the C++ side, from the C++ definitions:
// the control kinds and the window's fonts (form/Form1Layout.h), the codes of the texts it
// asks for (form/Form1Texts.h), the chart's mouse
// buttons (PageContract.h), the paint operations' codes and word offsets (ChartPaint.h).
//
//   veldrana_page_contract OUT_JS OUT_JSON
//
// OUT_JS defines VeldranaContract for page.js (linked in before it); OUT_JSON holds the same
// object for make_page.py, which fills the shell's viewport and fonts from it. The program is
// built by the page's own emcc from the page's own headers and run under node while the page
// is built, so the script cannot hold other numbers than the ones compiled into the page, and
// no second compiler or build tree is involved.
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "ChartPaint.h"
#include "Form1Layout.h"
#include "Form1Texts.h"
#include "PageContract.h"

namespace {

namespace layout = form1_layout;
using layout::ControlKind;

template <typename T>
struct Named {
    std::string_view Name;
    T Value;
};

constexpr Named<ControlKind> kControlKinds[] = {
    {"Panel", ControlKind::Panel},
    {"Button", ControlKind::Button},
    {"RadioButton", ControlKind::RadioButton},
    {"Label", ControlKind::Label},
    {"Edit", ControlKind::Edit},
    {"Image", ControlKind::Image},
    {"Chart", ControlKind::Chart},
};
// The script is told every kind the table creates.
static_assert([] {
    for (const layout::ControlEntry& entry : layout::kControls) {
        bool named = false;
        for (const auto& kind : kControlKinds) {
            named = named || kind.Value == entry.Kind;
        }
        if (!named) {
            return false;
        }
    }
    return true;
}());

// The texts the script asks for by code (veldrana_phrase), every row of the text table's.
using form1_texts::Phrase;
constexpr Named<Phrase> kPhraseNames[] = {
    {"InvalidValue", Phrase::InvalidValue},
    {"Chart1Title", Phrase::Chart1Title},
    {"Toolbar", Phrase::Toolbar},
    {"Restart", Phrase::Restart},
    {"FullScreen", Phrase::FullScreen},
    {"About", Phrase::About},
    {"RestartQuestion", Phrase::RestartQuestion},
    {"Cancel", Phrase::Cancel},
    {"Close", Phrase::Close},
    {"LanguageMenu", Phrase::LanguageMenu},
    {"AboutFont", Phrase::AboutFont},
    {"AboutRuntime", Phrase::AboutRuntime},
    {"DirectionGroup", Phrase::DirectionGroup},
    {"ChartName", Phrase::ChartName},
    {"MachineRunning", Phrase::MachineRunning},
    {"MachineStopped", Phrase::MachineStopped},
    {"Clockwise", Phrase::Clockwise},
    {"CounterClockwise", Phrase::CounterClockwise},
    {"EndTowerAngle", Phrase::EndTowerAngle},
    {"TowersMoving", Phrase::TowersMoving},
    {"NoTowerMoving", Phrase::NoTowerMoving},
    {"FirstTower", Phrase::FirstTower},
    {"MiddleTower", Phrase::MiddleTower},
    {"EndTower", Phrase::EndTower},
    {"Help", Phrase::Help},
    {"HelpRegions", Phrase::HelpRegions},
    {"HelpChartKeys", Phrase::HelpChartKeys},
    {"HelpMouse", Phrase::HelpMouse},
    {"HelpTouch", Phrase::HelpTouch},
};
static_assert(
    [] {
        if (std::size(kPhraseNames) != form1_texts::kPhrases.size()) {
            return false;
        }
        for (std::size_t i = 0; i < std::size(kPhraseNames); ++i) {
            if (kPhraseNames[i].Value != form1_texts::kPhrases[i].Id) {
                return false;
            }
        }
        return true;
    }(),
    "every phrase named, in the table's order");

constexpr Named<int> kPaintOps[] = {{"Fill", chart_paint::kFill}, {"Text", chart_paint::kText}};

// Each operation's words in order of offset, 1 onwards: the list is the whole operation.
constexpr Named<int> kFillWords[] = {
    {"Rgb", chart_paint::kFillRgb},       {"Left", chart_paint::kFillLeft},
    {"Top", chart_paint::kFillTop},       {"Width", chart_paint::kFillWidth},
    {"Height", chart_paint::kFillHeight},
};
constexpr Named<int> kTextWords[] = {
    {"Rgb", chart_paint::kTextRgb},
    {"Left", chart_paint::kTextLeft},
    {"Top", chart_paint::kTextTop},
    {"PixelSize", chart_paint::kTextPixelSize},
    {"PointSize", chart_paint::kTextPointSize},
    {"Family", chart_paint::kTextFamily},
    {"Text", chart_paint::kTextText},
    {"ClipLeft", chart_paint::kTextClipLeft},
    {"ClipTop", chart_paint::kTextClipTop},
    {"ClipWidth", chart_paint::kTextClipWidth},
    {"ClipHeight", chart_paint::kTextClipHeight},
};
template <std::size_t N>
constexpr bool EveryOffset(const Named<int> (&words)[N], int length) {
    if (static_cast<int>(N) + 1 != length) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (words[i].Value != static_cast<int>(i) + 1) {
            return false;
        }
    }
    return true;
}
static_assert(EveryOffset(kFillWords, chart_paint::kFillWords));
static_assert(EveryOffset(kTextWords, chart_paint::kTextWords));

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + '"';
}

// A JSON object, one member a line, indented by depth.
class Object {
  public:
    Object& Add(std::string_view name, const std::string& value) {
        members_ += (members_.empty() ? "" : ",\n") + Quoted(name) + ": " + value;
        return *this;
    }
    Object& Add(std::string_view name, int value) { return Add(name, std::to_string(value)); }
    std::string Text() const {
        std::string text = "{\n  ";
        for (const char c : members_) {
            text += c;
            if (c == '\n') {
                text += "  ";
            }
        }
        return text + "\n}";
    }

  private:
    std::string members_;
};

template <typename T, std::size_t N>
Object Codes(const Named<T> (&names)[N]) {
    Object codes;
    for (const auto& entry : names) {
        codes.Add(entry.Name, static_cast<int>(entry.Value));
    }
    return codes;
}

std::string Font(const layout::FontEntry& font) {
    return Object().Add("Face", Quoted(font.Face)).Add("PixelHeight", font.PixelHeight).Text();
}

// The languages for the page's menu, in the order they are listed: each one's code and its
// name in itself, and its tag as a lang attribute gives it.
std::string Languages() {
    std::string list = "[";
    for (const form1_texts::LanguageCode& entry : form1_texts::kLanguages) {
        list +=
            (list.size() > 1 ? ", " : "") + Object()
                                                .Add("Code", Quoted(entry.Code))
                                                .Add("OwnName", Quoted(entry.OwnName))
                                                .Add("Tag", Quoted(form1_texts::TagOf(entry.Id)))
                                                .Text();
    }
    return list + "]";
}

// The keys the chart takes, as a list of the browser's names for them.
std::string ChartKeys() {
    std::string list = "[";
    for (const page_contract::ChartKeyName& entry : page_contract::kChartKeys) {
        list += (list.size() > 1 ? ", " : "") + Quoted(entry.Name);
    }
    return list + "]";
}

std::string Contract() {
    Object buttons;
    for (const page_contract::ChartButtonCode& entry : page_contract::kChartButtons) {
        buttons.Add(entry.Name, entry.Code);
    }
    return Object()
        .Add("ControlKind", Codes(kControlKinds).Text())
        .Add("Phrase", Codes(kPhraseNames).Text())
        .Add("ChartButton", buttons.Text())
        .Add("ChartKeys", ChartKeys())
        .Add("PaintOp", Codes(kPaintOps).Text())
        .Add("FillWord", Codes(kFillWords).Add("Words", chart_paint::kFillWords).Text())
        .Add("TextWord", Codes(kTextWords).Add("Words", chart_paint::kTextWords).Text())
        .Add("WindowFont", Font(layout::kWindowFont))
        .Add("LargeFont", Font(layout::kLargeFont))
        .Add("Languages", Languages())
        .Text();
}

bool Write(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "veldrana_page_contract: cannot write %s\n", path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: veldrana_page_contract OUT_JS OUT_JSON\n");
        return 2;
    }
    const std::string contract = Contract();
    const bool written =
        Write(argv[1],
              "// Written by web/PageContractWriter.cpp from the C++ definitions; do not edit.\n"
              "var VeldranaContract = " +
                  contract + ";\n") &&
        Write(argv[2], contract + "\n");
    return written ? 0 : 1;
}
