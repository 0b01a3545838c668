/*
 * Builds elements, edge bands, additional-info records and billing items for tests, and produces
 * seeded random element lists. randomElements draws from one Dice: each new entry is either a
 * fresh element from freshElement or a copy of an earlier entry, which may be rotated, given
 * another quantity or material, or turned into a near miss by makeNearMiss. Lists therefore hold
 * exact duplicates, rotated duplicates and almost-equal pairs next to unrelated elements.
 */
#include "support/element_builders.h"

#include <iterator>
#include <random>

#include "model/lists/element_list.h"

namespace korvadel::test {

Element makeElement(const ElementFields& f)
{
    Element e;
    e.setLength(f.length);
    e.setWidth(f.width);
    e.setQuantity(f.quantity);
    e.setLabel(f.label);
    e.setEdges(f.edges);
    e.setTexture(f.texture);
    e.setPriority(f.priority);
    e.setMaterialIndex(f.materialIndex);
    e.setAddInfoId(f.addInfoId);
    e.setLegacyKey(f.legacyKey);
    e.setMarkFlag(f.markFlag);
    return e;
}

// Fields it does not take keep ElementFields' defaults.
Element makeElement(std::int32_t length, std::int32_t width, std::string_view label, std::uint16_t quantity)
{
    return makeElement({.length = length, .width = width, .quantity = quantity, .label = std::string(label)});
}

JobEdgeBand makeBand(std::uint16_t id, std::string_view code, std::string_view label, double price, double thickness)
{
    JobEdgeBand b;
    b.setId(id);
    b.setCode(code);
    b.setLabel(label);
    b.setPrice(price);
    b.setThickness(thickness);
    return b;
}

AddInfoRecord makeInfo(std::uint16_t id, std::initializer_list<std::string_view> fields)
{
    AddInfoRecord r;
    r.setId(id);
    // setField receives 1 for the first field given, 2 for the second, and so on.
    int i = 1;
    for (std::string_view f : fields)
        r.setField(i++, f);
    r.refreshLengths();
    return r;
}

BillingItem makeItem(std::string_view label, std::string_view code, double price, double quantity)
{
    BillingItem item;
    item.setLabel(label);
    item.setCode(code);
    item.setPrice(price);
    item.setQuantity(quantity);
    return item;
}

namespace {

// Labels as a workshop types them, with case variants, prefixes of each other and Windows-1250
// letters above 127, written as octal escapes (they must order as unsigned bytes).
constexpr std::string_view kLabels[] = {"",
                                        "A",
                                        "AB",
                                        "a",
                                        "BOK",
                                        "bok",
                                        "Bok",
                                        "BOK LEVI",
                                        "DNO",
                                        "KAPA",
                                        "LEDJA",
                                        "POLICA",
                                        "polica",
                                        "VRATA",
                                        "FIOKA 1",
                                        "FIOKA 10",
                                        "FIOKA 2",
                                        "\310ELO",
                                        "\350elo",
                                        "\212ANK",
                                        "Z",
                                        "SOKL",
                                        "VRATA GORNJA LEVA DUGACKA"};

// A fixed generator with plain arithmetic on its output, so a seed gives the same list with
// every standard library.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    // Modulo of the raw 32-bit output; n of 0 yields 0 instead of dividing by zero, so a shape
    // count of 0 still gives index 1 where callers add 1.
    std::uint32_t below(std::uint32_t n) { return n == 0 ? 0 : static_cast<std::uint32_t>(engine_() % n); }
    // True when the raw output lies below p times 2^32: p of 0 is never true, p of 0.5 is true for
    // outputs below 2147483648, p of 1 or more is always true.
    bool chance(double p) { return static_cast<double>(engine_()) < p * 4294967296.0; }
    std::uint8_t byte() { return static_cast<std::uint8_t>(engine_()); }

  private:
    std::mt19937 engine_;
};

std::uint16_t randomQuantity(Dice& dice, const RandomJobShape& shape)
{
    if (dice.chance(shape.largeQuantityShare))
        return static_cast<std::uint16_t>(65535 - dice.below(40000));
    // Otherwise 1 to maxQuantity inclusive.
    return static_cast<std::uint16_t>(1 + dice.below(shape.maxQuantity));
}

std::uint16_t randomMaterial(Dice& dice, const RandomJobShape& shape)
{
    // About one draw in twenty gives material index 0; the rest give 1 to materialCount.
    return dice.chance(0.05) ? 0 : static_cast<std::uint16_t>(1 + dice.below(shape.materialCount));
}

Element freshElement(Dice& dice, const RandomJobShape& shape)
{
    // Count of sizes on the grid: minSize 100, maxSize 1000 and sizeStep 50 give 19 sizes, 100,
    // 150, up to 1000.
    const auto steps = static_cast<std::uint32_t>((shape.maxSize - shape.minSize) / shape.sizeStep + 1);
    ElementFields f;
    // The draws run in a fixed order; adding, removing or reordering one changes every later value
    // that a seed produces.
    f.length = shape.minSize + shape.sizeStep * static_cast<std::int32_t>(dice.below(steps));
    f.width = shape.minSize + shape.sizeStep * static_cast<std::int32_t>(dice.below(steps));
    f.quantity = randomQuantity(dice, shape);
    f.label = std::string(kLabels[dice.below(static_cast<std::uint32_t>(std::size(kLabels)))]);
    for (auto& side : f.edges)
        side = dice.chance(0.5) ? 0 : static_cast<std::uint8_t>(1 + dice.below(shape.bandCount));
    f.texture = dice.chance(shape.textureShare) ? 1 : 0;
    f.priority = dice.chance(shape.priorityShare) ? 1 : 0;
    f.materialIndex = randomMaterial(dice, shape);
    // When the chance fails, addInfoId and legacyKey keep their ElementFields defaults.
    if (dice.chance(shape.infoShare))
        f.addInfoId = static_cast<std::uint16_t>(1 + dice.below(shape.infoCount));
    if (dice.chance(shape.legacyKeyShare))
        f.legacyKey = static_cast<std::uint16_t>(1 + dice.below(3));
    f.markFlag = dice.chance(shape.markShare) ? 1 : 0;
    Element e = makeElement(f);
    if (dice.chance(shape.reservedBytesShare)) {
        // Bytes that only an old file fills: reserved areas, the link slot, label slack.
        for (std::size_t offset : {10u, 17u, 25u, 28u, 30u, 33u, 35u, 37u, 39u, 42u, 52u, 78u})
            e.bytes()[offset] = dice.byte();
    }
    return e;
}

// A copy that differs from its original in one detail that equality looks at.
void makeNearMiss(Element& e, Dice& dice)
{
    // Each case changes exactly one field that equality compares, leaving size, quantity and
    // material as copied.
    switch (dice.below(6)) {
    case 0:
        e.setMarkFlag(e.markFlag() ? 0 : 1);
        break;
    case 1:
        e.setPriority(e.priority() ? 0 : 1);
        break;
    case 2:
        // An id of 65535 wraps to 0 through the cast.
        e.setAddInfoId(static_cast<std::uint16_t>(e.addInfoId() + 1));
        break;
    case 3:
        e.setTexture(e.texture() ? 0 : 1);
        break;
    case 4:
        // An edge of 255 wraps to 0 through the cast.
        e.setEdgeRight(static_cast<std::uint8_t>(e.edgeRight() + 1));
        break;
    default: {
        std::string label = e.label();
        for (char& c : label)
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        e.setLabel(label.empty() ? std::string("x") : label);
        break;
    }
    }
}

} // namespace

ElementList randomElements(std::size_t n, std::uint32_t seed, const RandomJobShape& shape)
{
    Dice dice(seed);
    ElementList list;
    list.reserve(n);
    while (list.size() < n) {
        // The first entry is always fresh; later repeats may copy any earlier entry, including an
        // earlier repeat.
        if (!list.empty() && dice.chance(shape.repeatShare)) {
            Element e = list[dice.below(static_cast<std::uint32_t>(list.size()))];
            if (dice.chance(shape.rotatedRepeatShare))
                rotate(e);
            if (dice.chance(0.5))
                e.setQuantity(randomQuantity(dice, shape));
            if (dice.chance(0.2))
                e.setMaterialIndex(randomMaterial(dice, shape));
            if (dice.chance(shape.nearMissShare))
                makeNearMiss(e, dice);
            list.push_back(e);
        } else {
            list.push_back(freshElement(dice, shape));
        }
    }
    // Exactly n entries; n of 0 returns an empty list without drawing.
    return list;
}

} // namespace korvadel::test
