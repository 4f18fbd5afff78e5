// A contact sheet of campaign levels for the designer: one small cell per
// level, in rows of ten, each showing the level's towers with their rooms and
// what stands in them (figures, items, numbers), tinted by the level's world,
// and under it the level's number, name, difficulty score and idea. Drawn with
// the game's own renderer (offscreen with SDL_VIDEODRIVER=offscreen) and saved
// as a PNG.
#pragma once

#include <string>
#include <vector>

#include "content/LevelTemplate.h"
#include "platform/Result.h"

struct SheetLevel {
    int number = 0;
    std::shared_ptr<LevelTemplate> level;
    double score = -1;  // -1: not won
};

vd::Status DrawContactSheet(const std::vector<SheetLevel>& levels, const std::vector<int>& worlds,
                            const std::string& path, int width, int height);
