/*
 * Builds a JSON reference view of read-back job file contents for tests to compare against. It
 * covers the header's text and customer fields, the level, the elements, the groups in use, the
 * edge bands, the add-info records, the open and booked billing items and the materials. Every
 * stored string passes through one helper built on fromWindows1250. Keys keep the order in which
 * they are set, because ordered_json preserves insertion order.
 */
#include "cli/tab_json_reference.h"

#include "util/codec.h"

namespace korvadel::test {

namespace {

using Json = nlohmann::ordered_json;

// Every text field of the reference passes through this one conversion, so changing it changes all
// of them together.
std::string text(std::string_view stored)
{
    return fromWindows1250(stored);
}

Json elementJson(const Element& e)
{
    Json j;
    j["length"] = e.length();
    j["width"] = e.width();
    j["quantity"] = e.quantity();
    j["label"] = text(e.labelView());
    j["texture"] = e.texture();
    j["priority"] = e.priority();
    // Edges form a four-entry array in the order top, bottom, left, right, and any comparison
    // relies on that order.
    j["edges"] = Json::array({e.edgeTop(), e.edgeBottom(), e.edgeLeft(), e.edgeRight()});
    j["addInfoId"] = e.addInfoId();
    j["materialIndex"] = e.materialIndex();
    j["legacyKey"] = e.legacyKey();
    j["markFlag"] = e.markFlag();
    return j;
}

Json elementsJson(const ElementList& list)
{
    // Starting from Json::array() makes an empty list serialize as [] rather than null.
    Json a = Json::array();
    for (const Element& e : list)
        a.push_back(elementJson(e));
    return a;
}

Json itemsJson(const BillingItemList& items)
{
    Json a = Json::array();
    for (const BillingItem& i : items) {
        Json j;
        j["label"] = text(i.label());
        j["code"] = text(i.code());
        j["price"] = i.price();
        j["quantity"] = i.quantity();
        // The two flags become a two-entry array in the order flag83, flag84.
        j["flags"] = Json::array({i.flag83(), i.flag84()});
        a.push_back(std::move(j));
    }
    return a;
}

} // namespace

Json referenceJobFileJson(const JobFileContents& c)
{
    const JobFileHeader& h = c.header;
    Json j;
    j["formatTag"] = text(h.formatTag());
    // The level comes from the contents, not from the header.
    j["level"] = c.level;
    j["fileTag"] = text(h.fileTag());
    j["versionText"] = text(h.versionText());
    j["customer"] = {{"number", h.customerNumber()},
                     {"name", text(h.customerName())},
                     {"address", text(h.customerAddress())},
                     {"phone", text(h.customerPhone())}};
    j["note"] = text(h.note());
    j["currentMaterial"] = {{"label", text(h.currentMaterialLabel())}, {"code", text(h.currentMaterialCode())}};
    j["elements"] = elementsJson(c.job.elements);

    // The key is set to an empty array first, so a job with no groups in use still yields []. Each
    // group returned by groupsInUse becomes its own element array.
    j["groups"] = Json::array();
    for (const ElementList& g : groupsInUse(c.groups))
        j["groups"].push_back(elementsJson(g));

    j["edgeBands"] = Json::array();
    for (const JobEdgeBand& b : c.job.edgeBands) {
        j["edgeBands"].push_back({{"id", b.id()},
                                  {"code", text(b.code())},
                                  {"label", text(b.label())},
                                  {"usedLength", b.usedLength()},
                                  {"price", b.price()},
                                  {"thickness", b.thickness()}});
    }

    j["addInfo"] = Json::array();
    for (const AddInfoRecord& r : c.job.addInfo) {
        Json fields = Json::array();
        // Fields are fetched with indices from 1 up to and including kFieldCount. With a
        // kFieldCount of 3, for example, fields 1, 2 and 3 are read.
        for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
            fields.push_back(text(r.fieldView(f)));
        j["addInfo"].push_back({{"id", r.id()}, {"fields", std::move(fields)}});
    }

    j["openItems"] = itemsJson(c.job.openItems);
    j["bookedItems"] = itemsJson(c.job.bookedItems);

    // Materials are listed in stored order, each with its code, label, size, grain, price per
    // square metre and number.
    j["materials"] = Json::array();
    for (const JobMaterial& m : c.job.materials) {
        j["materials"].push_back({{"code", text(m.code())},
                                  {"label", text(m.label())},
                                  {"length", m.length()},
                                  {"width", m.width()},
                                  {"grain", m.grain()},
                                  {"pricePerSquareMetre", m.pricePerSquareMetre()},
                                  {"number", m.number()}});
    }
    return j;
}

} // namespace korvadel::test
