#pragma once

// The main window's layout as designed, written out once for every test that checks a
// front-end or the layout table against it.

#include <array>
#include <string_view>

namespace form1_fixture {

enum class FontKind { None, Window, Large };

struct Row {
    std::string_view Name;
    int Left, Top, Width, Height;
    int Right, Bottom;
    // Empty for the credit lines, whose texts are the program's own: any text will do.
    std::string_view Text;
    FontKind Font;
    int TabOrder;  // -1: none
};

// clang-format off
inline constexpr std::array<Row, 15> kRows{{
    {"Panel1",       99,  88, 189, 300,  288, 388, "painel",         FontKind::Large,   7},
    {"Button1",     120, 121,  98,  25,  218, 146, "Ligar",          FontKind::Large,   0},
    {"Button2",     122, 177,  97,  25,  219, 202, "Desligar",       FontKind::Large,   6},
    {"RadioButton1",130, 237, 138,  25,  268, 262, "Horário",        FontKind::Large,   3},
    {"RadioButton2",132, 268, 136,  25,  268, 293, "anti-horário",   FontKind::Large,   4},
    {"Label7",      129, 312,  89,  19,  218, 331, "Percetímetro",   FontKind::Large,  -1},
    {"Edit4",       224, 312,  48,  27,  272, 339, "100",            FontKind::Large,   1},
    {"Label3",      103, 412, 107,  19,  210, 431, "Tempo relativo", FontKind::Large,  -1},
    {"Edit5",       216, 410,  72,  27,  288, 437, "",               FontKind::Large,   2},
    {"Label1",       59, 537, 299,  13,  358, 550, "",               FontKind::Window, -1},
    {"Label6",      160, 565, 158,  13,  318, 578, "",               FontKind::Window, -1},
    {"Label2",      160, 597, 188,  13,  348, 610, "",               FontKind::Window, -1},
    {"Label8",      160, 630, 181,  13,  341, 643, "",               FontKind::Window, -1},
    {"Image1",       48, 556,  89, 113,  137, 669, "",               FontKind::None,   -1},
    {"Chart1",      448,  32, 650, 650, 1098, 682, "",               FontKind::None,    5},
}};
// clang-format on

inline constexpr std::string_view kCaption = "Veldrana";
inline constexpr int kClientWidth = 1234;
inline constexpr int kClientHeight = 749;
inline constexpr std::string_view kFontFace = "Tahoma";
inline constexpr int kWindowFontPixels = 11;
inline constexpr int kLargeFontPixels = 16;
inline constexpr int kTimerInterval = 5;
// The windowed controls, lowest first; the labels and the picture lie beneath them all.
inline constexpr std::array<std::string_view, 8> kStacking{
    "Panel1", "Chart1", "Button1", "Edit4", "Edit5", "RadioButton1", "RadioButton2", "Button2"};
// The tab cycle with "anti-horário" selected.
inline constexpr std::array<std::string_view, 6> kTabCycle{"Button1",      "Edit4",  "Edit5",
                                                           "RadioButton2", "Chart1", "Button2"};
inline constexpr std::string_view kDefaultButton = "Button1";
// The emblem's picture, drawn at its own size in Image1's box.
inline constexpr int kEmblemWidth = 86;
inline constexpr int kEmblemHeight = 112;

}  // namespace form1_fixture
