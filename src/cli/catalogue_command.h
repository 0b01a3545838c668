#pragma once
// korvadel-tab catalogue boards|bands|items list|export|import: the program folder's catalogues as
// tab-separated text, as a supplier's CSV price list, and a price list taken in (merged by code or
// replacing the catalogue), through the same checks and saving as the catalogue window.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace korvadel {

struct CatalogueCommand {
    CLI::App* command = nullptr;
    struct Kind {
        CLI::App* app = nullptr;
        CLI::App* list = nullptr;
        CLI::App* exportCsv = nullptr;
        CLI::App* importCsv = nullptr;
    };
    Kind boards, bands, items;
    std::string file;
    bool replace = false;
    bool dryRun = false;
    std::optional<std::string> map;
    std::optional<std::string> dataDir;
};

void addCatalogueCommand(CLI::App& app, CatalogueCommand& command);

// 0 done; 1 a file that could not be read or written, or a change another program's refused;
// 2 a refused row (nothing changed).
[[nodiscard]] int runCatalogueCommand(const CatalogueCommand& command);

} // namespace korvadel
