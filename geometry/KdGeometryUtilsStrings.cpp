/*
 * Defines the message texts that the geometry regeneration can hand to a user, each as a table
 * with one text per interface language. The place of a text in its table selects its language:
 * Dutch comes first and English fills the four places after it, so reordering the entries would
 * show users the wrong language. The tables are constant-initialized, so code that runs during the
 * start-up of other modules can already read them. Including the header matters, because its
 * extern declarations give these const objects external linkage; without them each would be local
 * to this module and the linker would not find it.
 */
#include "KdGeometryUtilsStrings.h"

namespace vlk {

// The texts as they were written, typing errors included: users and callers know them so.

constinit const TMultiLanguageText TextMaxPointsReached{{
    "Maximum toegestane aantal punten bereikt.",
    "Maximum allowed number of points has been reached.",
    "Maximum allowed number of points has been reached.",
    "Maximum allowed number of points has been reached.",
    "Maximum allowed number of points has been reached.",
}};

// Quotes no number, as do the other limit messages, so a changed limit needs no change of text.
constinit const TMultiLanguageText TextMaxCurvesReached{{
    "Maximum toegestane aantal lijnstukken bereikt.",
    "Maximum allowed number of lines has been reached.",
    "Maximum allowed number of lines has been reached.",
    "Maximum allowed number of lines has been reached.",
    "Maximum allowed number of lines has been reached.",
}};

// Concerns the curves of a single boundary, which is a different limit from the one on curves in
// the whole geometry above.
constinit const TMultiLanguageText TextMaxBoundaryCurvesReached{{
    "Maximum toegestane aantal lijnstukken per laagscheiding bereikt.",
    "Maximum allowed number of lines per boundary has been reached.",
    "Maximum allowed number of lines per boundary has been reached.",
    "Maximum allowed number of lines per boundary has been reached.",
    "Maximum allowed number of lines per boundary has been reached.",
}};

constinit const TMultiLanguageText TextMaxBoundariesReached{{
    "Maximum toegestane aantal laagscheidingen bereikt.",
    "Maximum allowed number of boundaries has been reached.",
    "Maximum allowed number of boundaries has been reached.",
    "Maximum allowed number of boundaries has been reached.",
    "Maximum allowed number of boundaries has been reached.",
}};

// Unlike the limit messages, this one names nothing in the input that the user could reduce, and
// refers to support instead.
constinit const TMultiLanguageText TextConversionError{{
    "Fout tijdens het converieproces. Neem contact op met VandrelSystems.",
    "Error during conversion process. Please contact VandrelSystems.",
    "Error during conversion process. Please contact VandrelSystems.",
    "Error during conversion process. Please contact VandrelSystems.",
    "Error during conversion process. Please contact VandrelSystems.",
}};

// Kept apart from the conversion error so that the text tells which step failed.
constinit const TMultiLanguageText TextSplitError{{
    "Fout tijdens het splitsen van de geometrie. Neem contact op met VandrelSystems.",
    "Error during splitting the geometry. Please contact VandrelSystems.",
    "Error during splitting the geometry. Please contact VandrelSystems.",
    "Error during splitting the geometry. Please contact VandrelSystems.",
    "Error during splitting the geometry. Please contact VandrelSystems.",
}};

// The two lines are separated by a carriage return only.
constinit const TMultiLanguageText TextNoBoundaryCreated{{
    "Er kon geen enkele laagscheiding worden gemaakt.\r"
    "Raadplaag de handleiding vooor de eisen die hieraan gesteld worden.",
    "A geometry could not be created due to poor input.\r"
    "Please review the manual for the requirements on boundaries.",
    "A geometry could not be created due to poor input.\r"
    "Please review the manual for the requirements on boundaries.",
    "A geometry could not be created due to poor input.\r"
    "Please review the manual for the requirements on boundaries.",
    "A geometry could not be created due to poor input.\r"
    "Please review the manual for the requirements on boundaries.",
}};

}  // namespace vlk
