// The campaign's difficulty curve drawn as a picture: one bar per level in two
// panels (the first and the second half of the campaign), coloured by world,
// the world boundaries marked and named, the showpieces and the levels that
// break a curve rule flagged. Drawn with the game's own renderer offscreen
// (or in a window) and saved as a PNG.
#pragma once

#include <string>
#include <vector>

#include "platform/Result.h"
#include "tools/CampaignCheck.h"

vd::Status DrawCurvePng(const CampaignCheck::Report& report, const std::vector<int>& worlds, const std::string& path);
