/*
 * Implements the scratch folder. The constructor creates a uniquely named folder with mkdtemp
 * under the system's temporary folder, the helpers reach files below it through file(), and the
 * destructor deletes the whole folder. Creating, writing or reading failures throw
 * std::runtime_error, while the destructor only collects its errors in an error_code.
 */
#include "support/scratch_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace korvadel::scratch {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder()
{
    // mkdtemp replaces the trailing XXXXXX in the buffer itself, so afterwards pattern holds the
    // path that was created.
    std::string pattern = (fs::temp_directory_path() / "korvadel-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    // One error_code serves both steps: an error stops the permission walk, but remove_all is
    // still attempted.
    std::error_code ec;
    // Read-only files and folders must not keep the folder alive.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void ScratchFolder::write(std::string_view name, const std::vector<std::uint8_t>& bytes) const
{
    const fs::path p = file(name);
    // Names may contain folders, such as "a/b.dat"; these are created first.
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Checked once after the write, because a failed open and a failed write both leave the stream
    // failed.
    if (!out)
        throw std::runtime_error("cannot write " + p.string());
}

std::vector<std::uint8_t> ScratchFolder::read(std::string_view name) const
{
    std::ifstream in(file(name), std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file(name));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ScratchFolder::exists(std::string_view name) const
{
    return fs::exists(file(name));
}

std::vector<std::string> ScratchFolder::files() const
{
    std::vector<std::string> result;
    // Folders themselves are not listed. The list is sorted because directory iteration order is
    // unspecified.
    for (const auto& entry : fs::recursive_directory_iterator(path_))
        if (entry.is_regular_file())
            result.push_back(fs::relative(entry.path(), path_).string());
    std::sort(result.begin(), result.end());
    return result;
}

std::vector<std::string> ScratchFolder::entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> patternBytes(std::size_t n, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 13 + (i >> 8));
    return bytes;
}

} // namespace korvadel::scratch
