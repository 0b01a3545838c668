#pragma once
// What the tests of the commands on many elements share: a short element builder, and the check
// that a command reverts to the same file image and applies again to the same lists.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/commands/job_command.h"
#include "model/files/job_file.h"
#include "model/records/job.h"
#include "support/element_builders.h"
#include "support/job_assertions.h"

namespace korvadel::test {

inline Element part(std::int32_t length, std::int32_t width, std::uint16_t quantity = 1,
                    std::array<std::uint8_t, 4> edges = {}, std::uint8_t texture = 0, std::string_view label = "X",
                    std::uint16_t materialIndex = 0)
{
    return makeElement({.length = length,
                        .width = width,
                        .quantity = quantity,
                        .label = std::string(label),
                        .edges = edges,
                        .texture = texture,
                        .materialIndex = materialIndex});
}

inline std::vector<std::uint8_t> fileImage(const Job& job)
{
    const auto image = encodeJobFile(job);
    EXPECT_TRUE(image.has_value());
    return image.value_or(std::vector<std::uint8_t>{});
}

// Applies, checks, reverts to the same file image, applies again to the same result.
inline void expectExactRevert(Job& job, JobCommand& command, const std::function<void(const Job&)>& check = {})
{
    const std::vector<std::uint8_t> before = fileImage(job);
    command.apply(job);
    if (check)
        check(job);
    const Job applied = job;
    command.revert(job);
    EXPECT_EQ(fileImage(job), before);
    command.apply(job);
    expectSameLists(job, applied);
    EXPECT_EQ(job.currentMaterialCode, applied.currentMaterialCode);
    EXPECT_EQ(job.currentMaterialPosition, applied.currentMaterialPosition);
}

inline std::vector<std::pair<int, int>> sizes(const Job& job)
{
    std::vector<std::pair<int, int>> v;
    for (const Element& e : job.elements)
        v.emplace_back(e.length(), e.width());
    return v;
}

inline Job jobOf(std::initializer_list<Element> elements)
{
    Job job;
    job.elements = elements;
    return job;
}

} // namespace korvadel::test
