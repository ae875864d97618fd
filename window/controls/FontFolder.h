#pragma once

#include <QString>

// Makes the TrueType fonts of a folder that fontconfig does not search available to this
// program. Returns how many font files were added; a missing folder adds none.
int RegisterFontFolder(const QString& folder);
