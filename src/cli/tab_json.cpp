/*
 * Turns a job file's contents into one compact JSON object and streams it to an output stream
 * member by member. writeJobFileJson opens an ObjectWriter, which writes the opening brace when it
 * is built and the closing one when it is destroyed, then feeds it the header texts and each
 * record list. Small per-record functions build an ordered_json for one element, billing item,
 * edge band, additional-info record or material, and each is dumped before the next is built.
 * Every stored text passes through text(), and ordered_json keeps keys in the order the code
 * inserts them.
 */
#include "tab_json.h"

#include <nlohmann/json.hpp>

#include "util/codec.h"

namespace korvadel {

namespace {

using Json = nlohmann::ordered_json;

// Every text field goes through here because the records keep texts as Windows-1250 bytes.
// nlohmann's dump() throws on invalid UTF-8 by default, so raw stored bytes cannot go into the
// JSON directly.
std::string text(std::string_view stored)
{
    return fromWindows1250(stored);
}

// The four edge values go into one array in the order top, bottom, left, right, so a reader finds
// them by position rather than by name.
Json elementJson(const Element& e)
{
    Json j;
    j["length"] = e.length();
    j["width"] = e.width();
    j["quantity"] = e.quantity();
    j["label"] = text(e.labelView());
    j["texture"] = e.texture();
    j["priority"] = e.priority();
    j["edges"] = Json::array({e.edgeTop(), e.edgeBottom(), e.edgeLeft(), e.edgeRight()});
    j["addInfoId"] = e.addInfoId();
    j["materialIndex"] = e.materialIndex();
    j["legacyKey"] = e.legacyKey();
    j["markFlag"] = e.markFlag();
    return j;
}

// The two flags are written as a two-item array, flag83 first and flag84 second.
Json itemJson(const BillingItem& i)
{
    Json j;
    j["label"] = text(i.label());
    j["code"] = text(i.code());
    j["price"] = i.price();
    j["quantity"] = i.quantity();
    j["flags"] = Json::array({i.flag83(), i.flag84()});
    return j;
}

Json edgeBandJson(const JobEdgeBand& b)
{
    return {{"id", b.id()},
            {"code", text(b.code())},
            {"label", text(b.label())},
            {"usedLength", b.usedLength()},
            {"price", b.price()},
            {"thickness", b.thickness()}};
}

// Fields are numbered from 1 to kFieldCount, so index 0 of the array holds field 1.
Json addInfoJson(const AddInfoRecord& r)
{
    Json fields = Json::array();
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
        fields.push_back(text(r.fieldView(f)));
    return {{"id", r.id()}, {"fields", std::move(fields)}};
}

Json materialJson(const JobMaterial& m)
{
    return {{"code", text(m.code())},
            {"label", text(m.label())},
            {"length", m.length()},
            {"width", m.width()},
            {"grain", m.grain()},
            {"pricePerSquareMetre", m.pricePerSquareMetre()},
            {"number", m.number()}};
}

// Writes the members of one object in turn, in the same form Json::dump() gives a whole one.
class ObjectWriter {
  public:
    // The braces are tied to the writer's lifetime, so the object is closed when the writer goes
    // out of scope. Every member must be written before then, and nothing else may be written to
    // the stream while the writer lives.
    explicit ObjectWriter(std::ostream& out) : out_(out) { out_ << '{'; }
    ~ObjectWriter() { out_ << '}'; }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    // The value is dumped whole in compact form. name() puts a comma before every member except
    // the first.
    void member(std::string_view key, const Json& value) { name(key) << value.dump(); }

    // An array made one item at a time by `toJson`.
    template <typename List, typename ToJson> void array(std::string_view key, const List& list, ToJson toJson)
    {
        name(key) << '[';
        // The items need their own first flag because first_ only tracks the members of the
        // object.
        bool first = true;
        for (const auto& item : list) {
            if (!first)
                out_ << ',';
            first = false;
            // Only one item's Json exists at a time: it is built, dumped and dropped before the
            // next one is built.
            out_ << toJson(item).dump();
        }
        out_ << ']';
    }

  private:
    std::ostream& name(std::string_view key)
    {
        if (!first_)
            out_ << ',';
        first_ = false;
        // The key is dumped as a JSON string, so any quotes, backslashes or control characters in
        // it are escaped.
        return out_ << Json(key).dump() << ':';
    }

    std::ostream& out_;
    // True until the first member is named; it decides whether a comma goes before the next
    // member.
    bool first_ = true;
};

} // namespace

// Members come out in the order written below, for example
// {"formatTag":…,"level":…,…,"materials":[…]}. The closing brace is written when j is destroyed at
// the end of this function.
void writeJobFileJson(std::ostream& out, const JobFileContents& c)
{
    const JobFileHeader& h = c.header;
    ObjectWriter j(out);
    j.member("formatTag", text(h.formatTag()));
    j.member("level", c.level);
    j.member("fileTag", text(h.fileTag()));
    j.member("versionText", text(h.versionText()));
    j.member("customer", {{"number", h.customerNumber()},
                          {"name", text(h.customerName())},
                          {"address", text(h.customerAddress())},
                          {"phone", text(h.customerPhone())}});
    j.member("note", text(h.note()));
    j.member("currentMaterial", {{"label", text(h.currentMaterialLabel())}, {"code", text(h.currentMaterialCode())}});
    j.array("elements", c.job.elements, elementJson);
    // Only the groups that groupsInUse returns are written, each as a nested array of element
    // objects. Unlike the other lists, one group's elements are gathered into a single Json before
    // it is dumped.
    j.array("groups", groupsInUse(c.groups), [&](const ElementList& g) {
        Json a = Json::array();
        for (const Element& e : g)
            a.push_back(elementJson(e));
        return a;
    });
    j.array("edgeBands", c.job.edgeBands, edgeBandJson);
    j.array("addInfo", c.job.addInfo, addInfoJson);
    j.array("openItems", c.job.openItems, itemJson);
    j.array("bookedItems", c.job.bookedItems, itemJson);
    j.array("materials", c.job.materials, materialJson);
}

} // namespace korvadel
