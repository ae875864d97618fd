/*
 * Registers each matching font file with Qt's font database in name order, counting only those for
 * which it returns an id.
 */
#include "FontFolder.h"

#include <QDir>
#include <QFontDatabase>

int RegisterFontFolder(const QString& folder) {
    int added = 0;
    const QDir dir(folder);
    const auto files = dir.entryList({"*.ttf", "*.TTF", "*.otf"}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        if (QFontDatabase::addApplicationFont(dir.filePath(file)) >= 0) {
            ++added;
        }
    }
    return added;
}
