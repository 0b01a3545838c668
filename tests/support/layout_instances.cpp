/*
 * Loads bin-packing instances from CSV files. numberRows turns a file into rows of exactly three
 * integers. readBinPackingInstance builds the sheet from the bins file and the pieces from the
 * items file. readBinPackingInstances walks best_known.csv and attaches each listed best value to
 * the instance it names.
 */
#include "support/layout_instances.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace korvadel::test {

namespace {

std::vector<std::vector<long>> numberRows(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<std::vector<long>> rows;
    std::string line;
    // The first line is never parsed. Blank lines and a lone carriage return are skipped.
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        if (line.empty() || line == "\r")
            continue;
        std::vector<long> row;
        std::stringstream fields(line);
        std::string field;
        while (std::getline(fields, field, ','))
            row.push_back(std::stol(field));
        if (row.size() != 3)
            throw std::runtime_error("bad line in " + path + ": " + line);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

BinPackingInstance readBinPackingInstance(const std::string& folder, const std::string& name)
{
    BinPackingInstance instance;
    instance.name = name;
    const auto bins = numberRows(folder + "/" + name + "_bins.csv");
    if (bins.size() != 1)
        throw std::runtime_error(name + ": one bin size expected");
    // Column 0 is the id and is not used. Columns 1 and 2 become length and width, and the sheet
    // keeps its other defaults.
    instance.sheet.length = static_cast<std::int32_t>(bins[0][1]);
    instance.sheet.width = static_cast<std::int32_t>(bins[0][2]);
    for (const auto& row : numberRows(folder + "/" + name + "_items.csv"))
        instance.pieces.push_back({static_cast<std::int32_t>(row[1]), static_cast<std::int32_t>(row[2]), true});
    return instance;
}

std::vector<BinPackingInstance> readBinPackingInstances(const std::string& folder)
{
    std::ifstream in(folder + "/best_known.csv");
    if (!in)
        throw std::runtime_error("cannot read " + folder + "/best_known.csv");
    std::vector<BinPackingInstance> all;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        const auto comma = line.find(',');
        if (comma == std::string::npos)
            continue;
        BinPackingInstance instance = readBinPackingInstance(folder, line.substr(0, comma));
        // Everything after the first comma goes to std::stoul, which stops at the first non-digit,
        // so any further columns are ignored.
        instance.bestKnown = std::stoul(line.substr(comma + 1));
        all.push_back(std::move(instance));
    }
    return all;
}

} // namespace korvadel::test
