/*
 * Adds two windows' factory functions to the popup catalogue, building neither.
 */
#include "shell/ShellPopups.h"

#include "ui/CoomingSoonPopup.h"
#include "ui/NotificationPopup.h"
#include "ui/PopupCatalog.h"

void RegisterShellPopups() {
    PopupCatalog::Add(CoomingSoonPopup::Make);
    PopupCatalog::Add(NotificationPopup::Make);
}
