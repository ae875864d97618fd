#include "Form1Texts.h"

namespace form1_texts {

namespace {

std::string_view In(const Translations& texts, Language language) {
    return texts[static_cast<std::size_t>(language)];
}

}  // namespace

std::string_view Caption(form1_layout::Control control, Language language) {
    for (const CaptionRow& row : kCaptions) {
        if (row.Id == control) {
            return In(row.Text, language);
        }
    }
    return {};
}

std::string_view Text(Phrase phrase, Language language) {
    for (const PhraseRow& row : kPhrases) {
        if (row.Id == phrase) {
            return In(row.Text, language);
        }
    }
    return {};
}

std::optional<Language> LanguageOfCode(std::string_view code) {
    for (const LanguageCode& entry : kLanguages) {
        if (entry.Code == code) {
            return entry.Id;
        }
    }
    return std::nullopt;
}

const LanguageCode& EntryOf(Language language) {
    for (const LanguageCode& entry : kLanguages) {
        if (entry.Id == language) {
            return entry;
        }
    }
    return kLanguages[0];
}

std::string_view CodeOf(Language language) {
    return EntryOf(language).Code;
}

std::string_view TagOf(Language language) {
    return EntryOf(language).Tag;
}

std::string AcceptedCodes(std::string_view separator) {
    std::string codes;
    for (const LanguageCode& entry : kLanguages) {
        if (!codes.empty()) {
            codes += separator;
        }
        codes += entry.Code;
    }
    return codes;
}

}  // namespace form1_texts
