#pragma once
// korvadel-tab stock: the program folder's stock of whole boards and offcuts (list, add, remove,
// board counts); korvadel-tab cut: a job cut as laid out takes from the stock and adds its offcuts.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

#include "layout/offcut_stock.h"

namespace korvadel {

struct StockCommandOptions {
    CLI::App* list = nullptr;
    CLI::App* add = nullptr;
    CLI::App* remove = nullptr;
    CLI::App* boards = nullptr;
    bool json = false;
    std::string material;
    std::string size; // "LxW"
    int count = 1;
    std::string grain = "none";
    std::string where;
    std::string id;
    std::string boardCount; // a number, or "unlimited"
    std::optional<std::string> dataDir;
};

CLI::App* addStockCommand(CLI::App& app, StockCommandOptions& options);
// Throws std::runtime_error with the line to report.
void runStock(const StockCommandOptions& options);

struct CutCommandOptions {
    std::string input;
    std::optional<std::string> dataDir;
    bool undo = false;
    bool again = false;
    std::optional<std::string> labels; // the new offcuts' labels: a PDF, or ZPL with --zpl
    bool zpl = false;
};

CLI::App* addCutCommand(CLI::App& app, CutCommandOptions& options);

// One offcut as `find` and `stock list` print it.
void printOffcut(std::ostream& out, const layout::Offcut& offcut);

// The offcuts' labels into `output` with the folder's label layout (ZPL when `zpl`).
void writeOffcutLabels(const std::string& output, bool zpl, const std::optional<std::string>& dataDir,
                       const std::vector<layout::Offcut>& offcuts);

} // namespace korvadel
