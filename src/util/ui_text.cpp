#include "util/ui_text.h"

#include <atomic>

namespace korvadel {

namespace {
// Set once at start by the windows; atomic because printouts may be laid out on a worker thread.
std::atomic<UiTextHook> gHook{nullptr};
} // namespace

void setUiTextHook(UiTextHook hook) { gHook.store(hook, std::memory_order_release); }

std::string uiText(const char* context, const char* source)
{
    const UiTextHook hook = gHook.load(std::memory_order_acquire);
    return hook ? hook(context, source) : std::string(source);
}

} // namespace korvadel
