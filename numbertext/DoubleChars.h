#pragma once

// A double's text as std::to_chars writes it, "." and no locale. The WebAssembly build's C++
// library has no floating-point std::to_chars: there the same texts come from fmt's digits.
// Each writes into [first, last), which must hold the text, and returns the end.
namespace double_chars {

// The shortest text that reads back exactly, fixed-point or scientific, whichever is
// shorter (fixed-point on a tie): "0.1", "1e+21", "123456789012345683968", "-0", "inf".
char* Shortest(char* first, char* last, double value);

// The exact binary value rounded to `decimals` places (ties to even): "0.12" for 0.125.
char* Fixed(char* first, char* last, double value, int decimals);

// The exact binary value rounded to `decimals` digits after the first: "1.00000000000000006e-01".
char* Scientific(char* first, char* last, double value, int decimals);

}  // namespace double_chars
