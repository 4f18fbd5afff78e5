// The small windows around the game: settings, the language choice, the
// community page with its reward, the new-version notice, the rating request
// and the test window.
#pragma once

void RegisterSettingsPopups();
