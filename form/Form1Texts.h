#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Form1Layout.h"

// Every text a person reads in the main window, in each language the window speaks: the
// controls' captions, the message box's text, the chart's title, and what a front-end adds
// around the window (the page's toolbar and dialogs, the names and the description a screen
// reader gives). The layout table keeps
// where and how big; this table says what. Portuguese is the window's own language, and the
// one it shows unless another is chosen. The window's caption and the box's title (the
// program file's name) are names, the same in every language.
namespace form1_texts {

enum class Language { Portuguese, English, Spanish };
inline constexpr Language kDefaultLanguage = Language::Portuguese;

// The languages by the codes a user chooses them with, in the order they are listed; their
// names for the usage text, each one's name in itself for a menu of languages, and the tag a
// document in it is marked with (BCP 47), Portuguese being Brazil's.
struct LanguageCode {
    Language Id;
    std::string_view Code;
    std::string_view Name;
    std::string_view OwnName;
    std::string_view Tag;
};
inline constexpr std::array<LanguageCode, 3> kLanguages{{
    {Language::Portuguese, "pt", "Portuguese", "Português", "pt-BR"},
    {Language::English, "en", "English", "English", "en"},
    {Language::Spanish, "es", "Spanish", "Español", "es"},
}};

// One text in each language, in the order of Language (UTF-8).
using Translations = std::array<std::string_view, 3>;

// The texts shown outside the controls' captions, in the order of kPhrases' rows.
enum class Phrase {
    InvalidValue,
    Chart1Title,
    // The page's toolbar, its restart question and its about box.
    Toolbar,
    Restart,
    FullScreen,
    About,
    RestartQuestion,
    Cancel,
    Close,
    // The toolbar's menu of languages, as a screen reader names it.
    LanguageMenu,
    // The about box's notes on the font and the runtime the page carries.
    AboutFont,
    AboutRuntime,
    // What a screen reader names: the radio buttons' group, the chart as a picture.
    DirectionGroup,
    ChartName,
    // The chart's description (MachineDescription.h): one sentence of each, "{}" standing
    // for the number or the list it holds.
    MachineRunning,
    MachineStopped,
    Clockwise,
    CounterClockwise,
    EndTowerAngle,
    TowersMoving,
    NoTowerMoving,
    FirstTower,
    MiddleTower,
    EndTower,
    // The page's help: its tool and title, then one paragraph each on the keys of the page,
    // the chart's keys, the mouse and touch.
    Help,
    HelpRegions,
    HelpChartKeys,
    HelpMouse,
    HelpTouch,
};

struct CaptionRow {
    form1_layout::Control Id;
    Translations Text;
};
struct PhraseRow {
    Phrase Id;
    Translations Text;
};

// Each control that shows a text, with it. Where the layout sized a rectangle to the
// Portuguese text (a label is as wide as its text), a translation must fit the room the
// layout leaves it; the fit tests of each front-end measure them.
// clang-format off
inline constexpr std::array<CaptionRow, 12> kCaptions{{
    // control, {Portuguese, English, Spanish}
    {form1_layout::Control::Panel1,
     {"painel", "panel", "panel"}},
    {form1_layout::Control::Button1,
     {"Ligar", "Start", "Encender"}},
    {form1_layout::Control::Button2,
     {"Desligar", "Stop", "Apagar"}},
    {form1_layout::Control::RadioButton1,
     {"Horário", "Clockwise", "Horario"}},
    // "Counterclockwise" runs past the radio button's edge: the British word is shorter.
    {form1_layout::Control::RadioButton2,
     {"anti-horário", "Anticlockwise", "Antihorario"}},
    // "Percent timer", "Percentímetro" and "Tiempo relativo" run into the edit boxes beside
    // them: the shorter words a panel also uses stand in.
    {form1_layout::Control::Label7,
     {"Percetímetro", "Percent", "Porcentaje"}},
    // The percent timer's starting value: a whole number reads the same in every language.
    {form1_layout::Control::Edit4,
     {"100", "100", "100"}},
    {form1_layout::Control::Label3,
     {"Tempo relativo", "Relative time", "Tiempo rel."}},
    {form1_layout::Control::Label1,
     {"Universidade Livre de Veldrana", "Free University of Veldrana",
      "Universidad Libre de Veldrana"}},
    {form1_layout::Control::Label6,
     {"Instituto de Ciências Agrárias", "Institute of Agricultural Sciences",
      "Instituto de Ciencias Agrarias"}},
    {form1_layout::Control::Label2,
     {"Departamento de Engenharia Rural", "Department of Rural Engineering",
      "Departamento de Ingeniería Rural"}},
    {form1_layout::Control::Label8,
     {"Autoria: equipe Veldrana", "Authors: the Veldrana team", "Autoría: equipo Veldrana"}},
}};

inline constexpr std::array<PhraseRow, 29> kPhrases{{
    {Phrase::InvalidValue,
     {"Digite um valor válido!", "Enter a valid value!", "¡Ingrese un valor válido!"}},
    {Phrase::Chart1Title,
     {"pivô", "pivot", "pivote"}},
    {Phrase::Toolbar,
     {"Ferramentas da página", "Page tools", "Herramientas de la página"}},
    {Phrase::Restart,
     {"Reiniciar", "Restart", "Reiniciar"}},
    {Phrase::FullScreen,
     {"Tela cheia", "Full screen", "Pantalla completa"}},
    {Phrase::About,
     {"Sobre / licenças", "About / licences", "Acerca de / licencias"}},
    {Phrase::RestartQuestion,
     {"A máquina está ligada. Reiniciar a simulação desde o começo?",
      "The machine is running. Restart the simulation from the beginning?",
      "La máquina está encendida. ¿Reiniciar la simulación desde el principio?"}},
    {Phrase::Cancel,
     {"Cancelar", "Cancel", "Cancelar"}},
    {Phrase::Close,
     {"Fechar", "Close", "Cerrar"}},
    {Phrase::LanguageMenu,
     {"Idioma", "Language", "Idioma"}},
    {Phrase::AboutFont,
     {"A fonte Tahoma da janela vem do Wine (pacote Debian fonts-wine):",
      "The window's Tahoma font comes from Wine (Debian package fonts-wine):",
      "La fuente Tahoma de la ventana viene de Wine (paquete Debian fonts-wine):"}},
    {Phrase::AboutRuntime,
     {"O programa é compilado com o Emscripten, cuja biblioteca de execução (runtime em "
      "JavaScript, musl, libc++) é distribuída sob licenças MIT, University of Illinois/NCSA e "
      "Apache 2.0 com a exceção LLVM; os números são escritos com a biblioteca {fmt} (licença "
      "MIT).",
      "The program is compiled with Emscripten, whose runtime library (JavaScript runtime, "
      "musl, libc++) is distributed under the MIT, University of Illinois/NCSA and Apache 2.0 "
      "with LLVM exception licences; numbers are written with the {fmt} library (MIT licence).",
      "El programa se compila con Emscripten, cuya biblioteca de ejecución (runtime en "
      "JavaScript, musl, libc++) se distribuye bajo las licencias MIT, University of "
      "Illinois/NCSA y Apache 2.0 con la excepción LLVM; los números se escriben con la "
      "biblioteca {fmt} (licencia MIT)."}},
    {Phrase::DirectionGroup,
     {"Sentido", "Direction", "Sentido"}},
    {Phrase::ChartName,
     {"Pivô central visto de cima", "Centre pivot seen from above",
      "Pivote central visto desde arriba"}},
    {Phrase::MachineRunning,
     {"Máquina ligada.", "Machine running.", "Máquina encendida."}},
    {Phrase::MachineStopped,
     {"Máquina desligada.", "Machine stopped.", "Máquina apagada."}},
    {Phrase::Clockwise,
     {"Sentido horário.", "Clockwise.", "Sentido horario."}},
    {Phrase::CounterClockwise,
     {"Sentido anti-horário.", "Anticlockwise.", "Sentido antihorario."}},
    {Phrase::EndTowerAngle,
     {"Torre final a {} graus.", "End tower at {} degrees.", "Torre final a {} grados."}},
    {Phrase::TowersMoving,
     {"Em movimento: {}.", "Moving: {}.", "En movimiento: {}."}},
    {Phrase::NoTowerMoving,
     {"Nenhuma torre em movimento.", "No tower moving.", "Ninguna torre en movimiento."}},
    {Phrase::FirstTower,
     {"primeira torre", "first tower", "primera torre"}},
    {Phrase::MiddleTower,
     {"torre do meio", "middle tower", "torre central"}},
    {Phrase::EndTower,
     {"torre final", "end tower", "torre final"}},
    {Phrase::Help,
     {"Ajuda", "Help", "Ayuda"}},
    {Phrase::HelpRegions,
     {"Tab e Shift+Tab percorrem os controles; F6 passa da janela às ferramentas da página e "
      "de volta; Enter aciona o botão destacado; Esc fecha um diálogo.",
      "Tab and Shift+Tab move through the controls; F6 moves between the window and the page "
      "tools; Enter presses the highlighted button; Esc closes a dialog.",
      "Tab y Mayús+Tab recorren los controles; F6 pasa de la ventana a las herramientas de la "
      "página y de vuelta; Intro pulsa el botón resaltado; Esc cierra un diálogo."}},
    {Phrase::HelpChartKeys,
     {"Com o foco no gráfico: as setas rolam a vista, + e − aproximam e afastam, 0 ou Home "
      "mostram a máquina inteira.",
      "With the focus on the chart: the arrows scroll the view, + and − zoom in and out, 0 or "
      "Home show the whole machine.",
      "Con el foco en el gráfico: las flechas desplazan la vista, + y − acercan y alejan, 0 o "
      "Inicio muestran la máquina entera."}},
    {Phrase::HelpMouse,
     {"Mouse: arrastar com o botão esquerdo de cima à esquerda para baixo à direita aproxima "
      "o retângulo, no sentido contrário mostra a máquina inteira; arrastar com o botão "
      "direito ou girar a roda rolam a vista.",
      "Mouse: a left drag from upper left to lower right zooms into the rectangle, the other "
      "way shows the whole machine; a right drag or the wheel scroll the view.",
      "Ratón: arrastrar con el botón izquierdo de arriba a la izquierda hacia abajo a la "
      "derecha acerca el rectángulo, en sentido contrario muestra la máquina entera; arrastrar "
      "con el botón derecho o girar la rueda desplazan la vista."}},
    {Phrase::HelpTouch,
     {"Toque: um dedo arrasta a vista, dois dedos aproximam e afastam, um toque duplo mostra "
      "a máquina inteira.",
      "Touch: one finger drags the view, two fingers pinch to zoom, a double tap shows the "
      "whole machine.",
      "Táctil: un dedo arrastra la vista, dos dedos acercan y alejan, un doble toque muestra "
      "la máquina entera."}},
}};
// clang-format on
static_assert(
    [] {
        for (std::size_t i = 0; i < kPhrases.size(); ++i) {
            if (static_cast<std::size_t>(kPhrases[i].Id) != i) {
                return false;
            }
        }
        return true;
    }(),
    "the phrases' rows are in the order of Phrase");

// A control's text in `language`; empty for a control that starts without one (Edit5, the
// picture, the chart).
std::string_view Caption(form1_layout::Control control, Language language = kDefaultLanguage);
std::string_view Text(Phrase phrase, Language language = kDefaultLanguage);

// The language of a code of kLanguages ("pt", "en", "es"); none for any other text.
std::optional<Language> LanguageOfCode(std::string_view code);
std::string_view CodeOf(Language language);
const LanguageCode& EntryOf(Language language);
// The language's tag for a document ("pt-BR", "en", "es").
std::string_view TagOf(Language language);
// The accepted codes as a user reads them, `separator` between two: "pt, en, es".
std::string AcceptedCodes(std::string_view separator = ", ");

}  // namespace form1_texts
