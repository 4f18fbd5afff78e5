// The rating request shown over the win screen once, when the player reaches the
// level the game configuration names. It thanks the player and asks for a rating;
// its OK button closes it and nothing else happens (there is no store to rate in).
#pragma once

#include "ui/Popup.h"

class RatingPopup : public Popup {};
