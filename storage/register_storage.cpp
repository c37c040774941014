/*
 * Expands the two field lists of the game data record into a registration per field, so a field
 * added to either list is exposed by name without an edit here.
 */
#include "storage/register_storage.h"

#include "engine/object/reflection.h"
#include "storage/data_centre.h"

namespace Vornhollow {

void registerStorageMembers() {
#define VH_REGISTER_FIELD(type, name, ...)                                                                   \
    engine::registerStaticField("DataCentre." #name, &DataCentre::name);
    VH_DATA_CENTRE_STORED_FIELDS(VH_REGISTER_FIELD)
    VH_DATA_CENTRE_PROCESS_FIELDS(VH_REGISTER_FIELD)
#undef VH_REGISTER_FIELD
    engine::registerStaticMethod("DataCentre.Save", [] { DataCentre::Save(); });
    engine::registerStaticMethod("DataCentre.Load", [] { DataCentre::Load(); });
}

} // namespace Vornhollow
