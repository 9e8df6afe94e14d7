#pragma once
#include <string>
#include <string_view>

namespace BriskKit::StringExtensions {

/// An identifier in PascalCase: spaces, '-' and '_' are dropped and upper-case the next kept
/// character; digits at the very start move to the end ("2 player mode" gives "PlayerMode2").
std::string ClassNameClean(std::string_view value);

/// A file name of letters and digits only: "unnamed" for an empty value; otherwise every other
/// character is dropped and upper-cases the next kept one ("my file-name.txt" gives "MyFileNameTxt").
std::string FileNameClean(std::string_view value);

/// Each 16-bit character as four lower-case hexadecimal digits ("abc" gives "006100620063").
std::string ConvertAsciiToHex(std::u16string_view ascii);
/// The inverse of `ConvertAsciiToHex`: every group of four hexadecimal digits becomes a character.
/// Throws `std::invalid_argument` naming the position of a digit that is not hexadecimal or of an
/// incomplete last group.
std::u16string ConvertHexToAscii(std::string_view hex);

}  // namespace BriskKit::StringExtensions
