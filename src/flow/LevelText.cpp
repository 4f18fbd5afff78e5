/*
 * Writes the stored level plus the offset into the label's VALUE parameter: a stored 11 with
 * offset 1 gives 12.
 */
#include "flow/LevelText.h"

#include <string>

#include "data/Data.h"
#include "data/DataRestore.h"

void LevelText::OnEnable() {
    ChangeLevel();
    restoredLink_ = DataRestore::Restored().Connect([this] { ChangeLevel(); });
}

void LevelText::ChangeLevel() {
    if (level) level->SetParameter("VALUE", std::to_string(Data::Get(keys::CurrentLevel) + offset));
}
