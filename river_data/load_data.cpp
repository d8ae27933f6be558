#include "river_data/load_data.h"

#include "river_data/continents_file.h"
#include "river_data/rivers_file.h"

void LoadRiverData(TRivers &Rivers, std::vector<bool> &RiverDone, TAllContinentData &Continents)
{
    Rivers.clear();
    ReadRivers(Rivers);
    RiverDone.assign(Rivers.size(), false);
    Continents = TAllContinentData{};
    ReadContinents(Continents);
}
