#pragma once
// Texts a person reads, from the Qt-free layers (printouts, layouts, model tables). They are
// written in the program's source language; the windows install a hook that translates them,
// while korvadel-tab leaves the hook unset so that its output never depends on a language.
//
// uiText("Context", "Source") marks and translates in one step; KORVADEL_TEXT_NOOP marks a text
// in a table for a later uiText(context, entry). lupdate sees both (scripts/update-translations
// gives it the aliases).

#include <string>

#define KORVADEL_TEXT_NOOP(context, source) source

namespace korvadel {

// The translation of `source` in `context`, as UTF-8.
using UiTextHook = std::string (*)(const char* context, const char* source);

// nullptr restores the identity (the source text).
void setUiTextHook(UiTextHook hook);

[[nodiscard]] std::string uiText(const char* context, const char* source);

} // namespace korvadel
