#pragma once

#include "quiz/atlas.h"
#include "river_data/river_route.h"

#include <string>
#include <vector>

/// The rivers a caption may name and the rivers it must not: those of the list that are not
/// shown (during a quiz, the rivers not judged yet).
struct TSayable {
    std::vector<std::string> Shown;  ///< the rivers of the atlas
    std::vector<std::string> Listed; ///< every river of the list

    /// Whether the name may be said: no river of the list, or one shown.
    bool MaySay(const std::string &name) const;
    /// Whether the text names a river of the list that is not shown, as a word of its own
    /// ("Vitim", the town at the Vitim's mouth).
    bool NamesUnshown(const std::string &text) const;
};

/// What the map may say while the atlas is so: its rivers, and no other river of the list named.
TSayable SayableIn(const TAtlas &atlas, std::vector<std::string> listed);

/// The cities of the route that may be named, in its order: those whose names hold no unsayable
/// river's ("Vitim", the town at the Vitim's mouth, while the Vitim is not shown).
std::vector<TRouteCity> SayableCities(const TRiverRoute &route, const TSayable &sayable);

/// A river's route in one or two plain sentences: "From its source in Germany the Danube flows
/// through Austria, along the border of Hungary and Slovakia, …, past Ulm, …, into the Black
/// Sea." and "Rivers of the list flowing into it: …". A river of the list is named only when
/// sayable, and of the cities only the sayable ones. Empty when the route knows nothing.
std::string RouteWords(const std::string &river, const TRiverRoute &route, const TSayable &sayable);
