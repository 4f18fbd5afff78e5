#include "flow/LevelText.h"

#include <string>

#include "data/Data.h"

void LevelText::ChangeLevel() {
    if (level) level->SetParameter("VALUE", std::to_string(Data::Get(keys::CurrentLevel) + offset));
}
