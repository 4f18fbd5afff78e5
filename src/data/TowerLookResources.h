// The towers' other looks, read from assets/catalogues/tower_looks.json: the
// Japanese, seaside, volcanic (Inferno) and marble (Olympus) looks a tower
// wears in front of the backdrop that brings it, and the Halloween look of the
// Rescue Party season (whose dates are the event calendar's). Each look names the wall's art and the flag
// flown over the roof, and insets the stack of rooms to fit its wall.
#pragma once

#include <string>
#include <vector>

class CatalogueReader;

struct TowerLook {
    std::string Name;           // "Japan", "Sea", "Halloween", "Inferno", "Olympus": the looks the towers know
    std::string Backdrop;       // the game scene's backdrop that brings the look; empty: none does
    std::string Tower;          // the wall's art
    std::string Flag;           // the flag's child object and art
    float PaddingLeft = 0;      // the rooms' left inset in an enemy tower (room units)
    float PaddingLeftHome = 0;  // the same in the hero's tower
    float PaddingTop = 0;
};

class TowerLookResources {
public:
    std::vector<TowerLook> Looks;  // one per name the towers know, in file order

    // Reads and checks the catalogue (through CatalogueReader::Read).
    static TowerLookResources Load(const CatalogueReader& in);
    // The looks of the loaded catalogues, or (before the registry has loaded them) the shipped
    // file read once; an unreadable file logs its error and leaves no look (towers stay plain).
    static const TowerLookResources& Current();
    // Makes `looks` the one Current() answers (the registry does; null falls back to the file).
    static void Publish(const TowerLookResources* looks);

    // The look named `name`, or null.
    const TowerLook* Find(const std::string& name) const;
    // The look the backdrop named `backdrop` brings, or null.
    const TowerLook* ForBackdrop(const std::string& backdrop) const;
};
