#include "storage/register_storage.h"

#include "engine/object/reflection.h"
#include "storage/data_centre.h"

namespace Vornhollow {

void registerStorageMembers() {
    using engine::registerStaticField;
    using D = DataCentre;
    registerStaticField("DataCentre.CurrentLevel", &D::CurrentLevel);
    registerStaticField("DataCentre.CurrentBase", &D::CurrentBase);
    registerStaticField("DataCentre.SelectedWeaponMenu", &D::SelectedWeaponMenu);
    registerStaticField("DataCentre.MAX_LIVES", &D::MAX_LIVES);
    registerStaticField("DataCentre.BaseID", &D::BaseID);
    registerStaticField("DataCentre.Coins", &D::Coins);
    registerStaticField("DataCentre.SCORE", &D::SCORE);
    registerStaticField("DataCentre.LIKEGAME", &D::LIKEGAME);
    registerStaticField("DataCentre.RATEGAME", &D::RATEGAME);
    registerStaticField("DataCentre.LIKEGAMECOUNTER", &D::LIKEGAMECOUNTER);
    registerStaticField("DataCentre.UnlockLevel1", &D::UnlockLevel1);
    registerStaticField("DataCentre.UnlockLevel2", &D::UnlockLevel2);
    registerStaticField("DataCentre.UnlockLevel3", &D::UnlockLevel3);
    registerStaticField("DataCentre.UnlockBase", &D::UnlockBase);
    registerStaticField("DataCentre.equipedGun", &D::equipedGun);
    registerStaticField("DataCentre.isTutorialWatched", &D::isTutorialWatched);
    registerStaticField("DataCentre.MUSIC", &D::MUSIC);
    registerStaticField("DataCentre.SOUND", &D::SOUND);
    registerStaticField("DataCentre.UnlockWeapon", &D::UnlockWeapon);
    registerStaticField("DataCentre.WeaponPrice", &D::WeaponPrice);
    registerStaticField("DataCentre.AdsIncrement1000", &D::AdsIncrement1000);
    registerStaticField("DataCentre.AdsIncrement2000", &D::AdsIncrement2000);
    registerStaticField("DataCentre.AdsIncrement5000", &D::AdsIncrement5000);
    registerStaticField("DataCentre.AdsIncrement15000", &D::AdsIncrement15000);
    registerStaticField("DataCentre.AdsIncrement50000", &D::AdsIncrement50000);
    engine::registerStaticMethod("DataCentre.Save", [] { DataCentre::Save(); });
    engine::registerStaticMethod("DataCentre.Load", [] { DataCentre::Load(); });
}

} // namespace Vornhollow
