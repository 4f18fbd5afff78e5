/*
 * Keeps the builders in a function-local static, created on first use, so Add works even during
 * static initialisation.
 */
#include "ui/PopupCatalog.h"

#include <utility>

namespace {
std::vector<PopupCatalog::Builder>& List() {
    static std::vector<PopupCatalog::Builder> list;
    return list;
}
}  // namespace

void PopupCatalog::Add(Builder builder) {
    if (builder) List().push_back(std::move(builder));
}

const std::vector<PopupCatalog::Builder>& PopupCatalog::Builders() { return List(); }
