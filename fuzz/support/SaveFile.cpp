/*
 * Runs one byte string through the save codec in memory and through a file and the save manager,
 * and requires both to give the same verdict. What is accepted is then written and loaded again in
 * each encoding. Records are compared by their save text, so a field that a save leaves out plays
 * no part. A failed Check ends the process, so later steps rely on earlier ones having held.
 */
#include "support/SaveFile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/FuzzTypes.h"
#include "support/Scratch.h"
#include "tarvo-tools/core/save/FieldJson.h"
#include "tarvo-tools/core/save/SerializationManager.h"

namespace fuzzing {
namespace {

using TarvoTools::Core::Save::FieldJson;
using TarvoTools::Core::Save::SerializationManager;
using Mode = SerializationManager::ExistingFileResolveMode;

/// The record as its save text: two records are the same data when their texts are equal.
std::string Text(const Record& record) { return FieldJson::Write(FieldJson::TableOf(typeid(Record)), &record); }

// The caller takes null as a refusal of the file.
std::unique_ptr<Record> Load(const std::string& path, SaveEncoding encoding) {
    return encoding == SaveEncoding::Json ? SerializationManager::LoadFromJson<Record>(path)
                                          : SerializationManager::LoadFromBinary<Record>(path);
}

}  // namespace

void FuzzSaveFile(std::string_view bytes, SaveEncoding encoding) {
    const std::filesystem::path folder = ScratchFolder() / "saves";
    // Clears what the previous input left, so a load cannot pick up an old Output.json or
    // Output.cbor.
    std::filesystem::remove_all(folder);
    // The codec reads over live data all or nothing.
    const engine::TypeInfo& type = FieldJson::TableOf(typeid(Record));
    Record live;
    // Values other than the defaults make damage visible: a reader that reset the record before
    // refusing would pass unnoticed on an empty one.
    live.label = "kept";
    live.points.resize(2);
    const std::string before = Text(live);
    const std::string refused =
        encoding == SaveEncoding::Json
            ? FieldJson::Overwrite(type, &live, bytes)
            : FieldJson::OverwriteBinary(type, &live, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    // An empty string means the codec accepted the bytes; then live may have changed and is not
    // compared.
    if (!refused.empty()) Check(Text(live) == before, "a refused save changes nothing");

    const std::string input = (folder / "Input.save").string();
    WriteFile(input, bytes);
    const std::unique_ptr<Record> loaded = Load(input, encoding);
    Check((loaded != nullptr) == refused.empty(), "the save manager and the codec agree on the same file");
    if (!loaded) return;
    const std::string text = Text(*loaded);
    // Both encodings are written whatever the input's was, so data read from JSON also has to
    // survive CBOR, and the reverse.
    for (const SaveEncoding written : {SaveEncoding::Json, SaveEncoding::Binary}) {
        const std::string output = (folder / (written == SaveEncoding::Json ? "Output.json" : "Output.cbor")).string();
        const bool saved = written == SaveEncoding::Json ? SerializationManager::SaveToJson(*loaded, output, Mode::Replace)
                                                         : SerializationManager::SaveToBinary(*loaded, output, Mode::Replace);
        Check(saved, "an accepted save can be saved again");
        const std::unique_ptr<Record> again = Load(output, written);
        Check(again != nullptr, "a save just written loads back");
        Check(Text(*again) == text, "a save just written loads back to the same data");
    }
}

}  // namespace fuzzing
