// Writes veldrana-sim's manual page: its source (packaging/veldrana-sim.1.in, configured) with
// the parts --help shares filled in from the option table. Run by the build, never installed.
// Usage: sim_manual_page SOURCE PAGE
#include <fstream>
#include <iostream>
#include <sstream>

#include "ManualPage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sim_manual_page SOURCE PAGE\n";
        return 2;
    }
    std::ifstream source(argv[1], std::ios::binary);
    std::ostringstream text;
    text << source.rdbuf();
    if (!source) {
        std::cerr << "sim_manual_page: cannot read " << argv[1] << "\n";
        return 1;
    }
    const auto page = veldrana_sim::FillManualPage(text.str());
    if (!page) {
        std::cerr << "sim_manual_page: " << argv[1]
                  << " needs each marker line (.\\\" @@OPTIONS, @@CSV-HEADER, @@FORMULAS) once\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << *page;
    out.close();
    if (!out) {
        std::cerr << "sim_manual_page: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
