/*
 * Builds a seeded cutting job. It first adds the requested number of 2800 x 2070 materials. It
 * then draws elements until their quantities total exactly the requested piece count, taking each
 * element's size from one of five randomly chosen size ranges. std::mt19937 is fully specified, so
 * the same seed gives the same job on every platform.
 */
#include "support/layout_jobs.h"

#include <algorithm>
#include <random>
#include <string>

#include "support/element_builders.h"

namespace korvadel::test {

Job makeWorkshopLayoutJob(std::size_t pieces, std::size_t materials, std::uint32_t seed)
{
    std::mt19937 random(seed);
    // The range is inclusive: between(300, 600) can return both 300 and 600.
    const auto between = [&](int low, int high) {
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    Job job;
    for (std::size_t m = 0; m < materials; ++m) {
        JobMaterial material;
        material.setLength(2800);
        material.setWidth(2070);
        // Materials at even positions (the first, third and so on) get grain 1, the others 0.
        material.setGrain(m % 2 == 0 ? 1 : 0);
        material.setCode("PL" + std::to_string(m + 1));
        material.setLabel("Ploca " + std::to_string(m + 1));
        job.materials.push_back(material);
    }
    job.currentMaterialPosition = 1;
    job.currentMaterialCode = "PL1";
    std::size_t left = pieces;
    while (left > 0) {
        int length = 0;
        int width = 0;
        switch (random() % 5) {
        case 0: // sides
            length = between(600, 2200);
            width = between(300, 600);
            break;
        case 1: // shelves
            length = between(400, 1000);
            width = between(250, 580);
            break;
        case 2: // fronts
            length = between(300, 900);
            width = between(150, 600);
            break;
        case 3: // strips
            length = between(300, 1200);
            width = between(50, 120);
            break;
        default: // tops and large panels
            length = between(800, 2700);
            width = between(500, 1000);
            break;
        }
        ElementFields f;
        f.length = length;
        f.width = width;
        // The quantity is capped by what is left, so the last element brings the total to exactly
        // `pieces`. Example: with 3 left and a draw of 6, the quantity is 3.
        f.quantity = static_cast<std::uint16_t>(std::min<std::size_t>(left, 1 + random() % 6));
        f.texture = random() % 3 == 0 ? 1 : 0;
        // With no materials the modulus is 1, so every element uses the current material.
        f.materialIndex = static_cast<std::uint16_t>(random() % (materials + 1)); // 0: the current one
        f.label = "D" + std::to_string(job.elements.size() + 1);
        left -= f.quantity;
        job.elements.push_back(makeElement(f));
    }
    return job;
}

} // namespace korvadel::test
