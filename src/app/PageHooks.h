// What the game tells the browser page it runs in: the functions the page may define on its
// Module object. Each call does nothing when the page left that function out, and nothing at
// all outside a page.
#pragma once

#include <string>

namespace bw::page {

// Module.bwReport(jsonText): the run's report line, as it is also printed.
void Report(const std::string& json);
// Module.bwScreenshot(path): a screenshot now in the page's file system at this absolute path.
void Screenshot(const std::string& path);
// Module.bwWarn(text): something the player should know, shown by the page.
void Warn(const std::string& text);

}  // namespace bw::page
