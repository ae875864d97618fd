// The text table every front-end takes its words from, the room the layout leaves each text,
// and the user's choice of language.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Form1Layout.h"
#include "Form1Texts.h"
#include "LanguageChoice.h"

namespace {

namespace layout = form1_layout;
namespace texts = form1_texts;
using layout::Control;
using layout::ControlKind;
using texts::Language;

// Every control that shows words has them in every language, once; the others have none.
TEST(Form1Texts, EveryTextInEveryLanguage) {
    std::set<Control> captioned;
    for (const texts::CaptionRow& row : texts::kCaptions) {
        EXPECT_TRUE(captioned.insert(row.Id).second) << layout::Entry(row.Id).Name << " twice";
    }
    for (const layout::ControlEntry& entry : layout::kControls) {
        SCOPED_TRACE(std::string(entry.Name));
        const bool words = entry.Kind == ControlKind::Panel || entry.Kind == ControlKind::Button ||
                           entry.Kind == ControlKind::RadioButton ||
                           entry.Kind == ControlKind::Label || entry.Id == Control::Edit4;
        EXPECT_EQ(captioned.count(entry.Id) == 1, words);
        for (const texts::LanguageCode& language : texts::kLanguages) {
            EXPECT_EQ(texts::Caption(entry.Id, language.Id).empty(), !words) << language.Code;
        }
    }
    std::set<texts::Phrase> phrases;
    for (const texts::PhraseRow& row : texts::kPhrases) {
        phrases.insert(row.Id);
        for (const texts::LanguageCode& language : texts::kLanguages) {
            EXPECT_FALSE(texts::Text(row.Id, language.Id).empty()) << language.Code;
        }
    }
    EXPECT_EQ(phrases.size(), texts::kPhrases.size());
    EXPECT_EQ(phrases.count(texts::Phrase::EndTower), 1u);  // the last enumerator
}

// A sentence that holds a number or a list says where, in every language, once; the others
// hold no placeholder a reader would see.
TEST(Form1Texts, PlaceholdersWhereAValueGoes) {
    for (const texts::PhraseRow& row : texts::kPhrases) {
        const bool holds =
            row.Id == texts::Phrase::EndTowerAngle || row.Id == texts::Phrase::TowersMoving;
        for (const std::string_view text : row.Text) {
            const std::size_t at = text.find("{}");
            EXPECT_EQ(at != std::string_view::npos, holds) << text;
            if (holds) {
                EXPECT_EQ(text.find("{}", at + 1), std::string_view::npos) << text;
            }
        }
    }
}

// Portuguese is the window's own, and what a caller that names no language gets.
TEST(Form1Texts, PortugueseIsTheDefault) {
    EXPECT_EQ(texts::kDefaultLanguage, Language::Portuguese);
    EXPECT_EQ(texts::Text(texts::Phrase::InvalidValue), "Digite um valor válido!");
    EXPECT_EQ(texts::Text(texts::Phrase::Chart1Title), "pivô");
    EXPECT_EQ(texts::Caption(Control::RadioButton2), "anti-horário");
    EXPECT_EQ(texts::Caption(Control::Button1, Language::English), "Start");
    EXPECT_EQ(texts::Caption(Control::Button1, Language::Spanish), "Encender");
}

TEST(Form1Texts, LanguagesByTheirCodes) {
    for (const texts::LanguageCode& language : texts::kLanguages) {
        EXPECT_EQ(texts::LanguageOfCode(language.Code), language.Id);
        EXPECT_EQ(texts::CodeOf(language.Id), language.Code);
    }
    EXPECT_EQ(texts::TagOf(Language::Portuguese), "pt-BR");
    for (const char* code : {"", "PT", "pt-BR", "pt_BR", "de", " en", "english"}) {
        EXPECT_EQ(texts::LanguageOfCode(code), std::nullopt) << '"' << code << '"';
    }
    EXPECT_EQ(texts::AcceptedCodes(), "pt, en, es");
}

// A label may run to the next control on its rows or the panel's inner edge; the others keep
// their rectangles (the panel's caption inside its bevel).
TEST(Form1Layout, TextRoom) {
    struct Row {
        Control control;
        layout::Columns room;
    };
    const Row rows[] = {
        {Control::Label7, {129, 224}},   // up to Edit4
        {Control::Label3, {103, 216}},   // up to Edit5
        {Control::Label1, {59, 448}},    // up to the chart
        {Control::Label8, {160, 448}},   // the picture lies to its left, not in its way
        {Control::Panel1, {100, 287}},   // inside the bevel
        {Control::Button1, {120, 218}},  // its rectangle
        {Control::RadioButton2, {132, 268}}, {Control::Chart1, {448, 1098}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(layout::TextRoom(row.control), row.room) << layout::Entry(row.control).Name;
    }
}

// --lang, then VELDRANA_LANG, then Portuguese; a wrong choice refused in one line that names
// the accepted codes; --help wins over everything.
TEST(LanguageChoice, CommandLineThenVariableThenPortuguese) {
    using Action = LanguageChoice::Action;
    using Args = std::vector<std::string>;
    struct Row {
        Args arguments;
        std::optional<std::string> variable;
        OtherArguments others;
        Action action;
        Language language;
        std::string message;  // a refusal's whole line
    };
    constexpr auto kLeave = OtherArguments::Leave;
    constexpr auto kRefuse = OtherArguments::Refuse;
    constexpr auto kPt = Language::Portuguese;
    const Row rows[] = {
        {{}, std::nullopt, kRefuse, Action::Run, kPt, ""},
        {{"--lang", "en"}, std::nullopt, kRefuse, Action::Run, Language::English, ""},
        {{"--lang=es"}, std::nullopt, kRefuse, Action::Run, Language::Spanish, ""},
        {{"--lang", "es", "--lang", "pt"}, std::nullopt, kRefuse, Action::Run, kPt, ""},
        {{}, "en", kRefuse, Action::Run, Language::English, ""},
        {{}, "", kRefuse, Action::Run, kPt, ""},
        {{"--lang", "es"}, "en", kRefuse, Action::Run, Language::Spanish, ""},
        // The command line wins even over a wrong variable.
        {{"--lang", "pt"}, "de", kRefuse, Action::Run, kPt, ""},
        {{"--lang", "de"},
         std::nullopt,
         kRefuse,
         Action::Refuse,
         kPt,
         "veldrana: unknown language 'de' for --lang (accepted: pt, en, es)"},
        {{"--lang=EN"},
         "en",
         kRefuse,
         Action::Refuse,
         kPt,
         "veldrana: unknown language 'EN' for --lang (accepted: pt, en, es)"},
        {{"--lang="},
         std::nullopt,
         kRefuse,
         Action::Refuse,
         kPt,
         "veldrana: unknown language '' for --lang (accepted: pt, en, es)"},
        {{"--lang"},
         std::nullopt,
         kRefuse,
         Action::Refuse,
         kPt,
         "veldrana: --lang needs a language (accepted: pt, en, es)"},
        {{},
         "pt_BR.UTF-8",
         kRefuse,
         Action::Refuse,
         kPt,
         "veldrana: unknown language 'pt_BR.UTF-8' in VELDRANA_LANG (accepted: pt, en, es)"},
        {{"--lnag", "en"},
         std::nullopt,
         kRefuse,
         Action::Refuse,
         kPt,
         "veldrana: unknown argument '--lnag' (see veldrana --help)"},
        // What a user typed is quoted escaped, on one line, and at most so long.
        {{},
         "\x1b[31m\nX",
         kRefuse,
         Action::Refuse,
         kPt,
         "veldrana: unknown language '\\x1b[31m\\nX' in VELDRANA_LANG (accepted: pt, en, es)"},
        {{"--lang", "\xff"},
         std::nullopt,
         kRefuse,
         Action::Refuse,
         kPt,
         "veldrana: unknown language '\\xff' for --lang (accepted: pt, en, es)"},
        {{"--bo\x1b[2Jgus\u202e"},
         std::nullopt,
         kRefuse,
         Action::Refuse,
         kPt,
         "veldrana: unknown argument '--bo\\x1b[2Jgus\\u202e' (see veldrana --help)"},
        {{"--lang", std::string(30000, 'x')},
         std::nullopt,
         kRefuse,
         Action::Refuse,
         kPt,
         "veldrana: unknown language '" + std::string(64, 'x') +
             "\u2026' for --lang (accepted: pt, en, es)"},
        // Left for the toolkit, which takes its own options after this first look.
        {{"-platform", "offscreen", "--lang", "en"},
         std::nullopt,
         kLeave,
         Action::Run,
         Language::English,
         ""},
        {{"--lang", "xx", "--help"}, std::nullopt, kRefuse, Action::Help, kPt, ""},
        {{"-h"}, "xx", kLeave, Action::Help, kPt, ""},
    };
    for (const Row& row : rows) {
        std::string trace;
        for (const std::string& argument : row.arguments) {
            trace += argument + " ";
        }
        SCOPED_TRACE(trace + "VELDRANA_LANG=" + row.variable.value_or("(unset)"));
        const LanguageChoice choice = ChooseLanguage(row.arguments, row.variable, row.others);
        EXPECT_EQ(choice.What, row.action);
        EXPECT_EQ(choice.ExitStatus(), row.action == Action::Refuse ? 2 : 0);
        EXPECT_EQ(choice.Language, row.language);
        if (row.action == Action::Refuse) {
            EXPECT_EQ(choice.Message, row.message);
        } else if (row.action == Action::Help) {
            EXPECT_EQ(choice.Message, LanguageUsage());
        }
    }
}

// The usage names the option, every accepted code and the variable.
TEST(LanguageChoice, UsageNamesEveryLanguage) {
    const std::string usage = LanguageUsage();
    EXPECT_EQ(usage.rfind("Usage: veldrana [--lang pt|en|es]\n", 0), 0u) << usage;
    for (const char* word : {"--help", "VELDRANA_LANG", "  pt  Portuguese (the default)\n",
                             "  en  English\n", "  es  Spanish\n"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
