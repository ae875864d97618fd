#pragma once

#include <string>

// The platform-free rooms speak UTF-8; the Windows API speaks UTF-16.
std::wstring ToWide(const std::string& text);
std::string ToUtf8(const std::wstring& text);
