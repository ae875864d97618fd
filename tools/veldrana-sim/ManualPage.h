#pragma once

#include <optional>
#include <string>
#include <string_view>

// The parts of veldrana-sim's manual page that say what --help says, written as roff from the
// same option table and texts, so that the two cannot drift apart.
namespace veldrana_sim {

// The OPTIONS section: every option's entry, its text as --help's with what only the manual
// page adds.
std::string ManualOptions();

// The ticks' CSV header, broken after commas into lines a page can show.
std::string ManualCsvHeader();

// The formulas of the water figures with their sources, a paragraph each.
std::string ManualFormulas();

// `page` (the manual page's source) with each marker line ".\" @@NAME" replaced by its part
// (OPTIONS, CSV-HEADER, FORMULAS), or nothing if a marker is missing, repeated or unknown.
std::optional<std::string> FillManualPage(std::string_view page);

// `text` as a line of roff: '~' an unbreakable space, option names in bold, the words in
// `italic` (separated by '|') in italics, and the characters roff would read as its own escaped.
std::string RoffText(std::string_view text, std::string_view italic = {});

}  // namespace veldrana_sim
