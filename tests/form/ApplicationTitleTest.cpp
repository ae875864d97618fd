#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ApplicationTitle.h"

namespace {

TEST(DefaultApplicationTitle, NameWithoutFolderAndExtensionInLowerCaseAfterTheFirst) {
    struct Row {
        const char* path;
        const char* title;
    };
    for (const Row& row : std::vector<Row>{
             {"/usr/bin/veldrana", "veldrana"},
             {"C:/Programas/VELDRANA.EXE", "Veldrana"},
             {"C:\\Program Files\\Veldrana\\veldrana.exe", "veldrana"},
             {"/opt/a.b/Pivo.Simulador.exe", "Pivo"},
             {"Veldrana", "Veldrana"},
             {"/x/y/.hidden", ""},
             {"Z", "Z"},
             {"", ""},
             {"C:\\PIVÔ\\ÉGUA IRRIGAÇÃO×2.EXE", "Égua irrigação×2"},
         }) {
        EXPECT_EQ(DefaultApplicationTitle(row.path), row.title) << row.path;
    }
}

}  // namespace
