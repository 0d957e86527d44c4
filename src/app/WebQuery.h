// A page's address query as a command line: "?seed=7&autoplay&seconds=30" is read as
// "--seed 7 --autoplay --seconds 30", so the page is driven like the desktop program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The arguments `query` (with or without its leading '?') stands for. Each part "key=value"
// gives "--key" and the percent-decoded value, a bare "key" gives the flag "--key"; empty
// parts are skipped. Nothing, with a message in *error, for text that cannot be an option
// (a bad escape, a name outside lower-case letters, digits and '-') and for the options a page
// cannot honour (its data folder and window are the browser's).
std::optional<std::vector<std::string>> QueryArguments(std::string_view query, std::string* error);

}  // namespace bw
