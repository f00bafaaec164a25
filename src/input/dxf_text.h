#pragma once

#include <string>
#include <string_view>

namespace sensor_grid {

// The words of a TEXT: its special characters %%c, %%d and %%p as Ø, ° and ±, %%% as %, the
// toggles %%u, %%o and %%k taken out, and \U+XXXX as the character it names, in UTF-8.
std::string dxf_text_words(std::string_view text);

// The words of an MTEXT as dxf_text_words reads them, with the formatting codes taken out: each
// paragraph (\P) or column (\N) ends in a space, \~ is a space, a stacked fraction \S1^2; reads
// 1/2, the braces of groups go, and \\, \{ and \} are the characters themselves.
std::string dxf_mtext_words(std::string_view text);

}  // namespace sensor_grid
