/*
 * Answers which groups of statement forms go with a standard, by plain comparison and without any
 * state. The groups overlap: SmallEnterprise passes the first two tests and VillageCollective the
 * second and the last, so one true answer does not rule out another.
 */
#include "templates/sheets/statement_forms.h"

namespace templates {

using workbook::StandardCode;

bool carriesEnterpriseForms(StandardCode standard) {
    return standard == StandardCode::SmallEnterprise;
}

bool carriesOldSystemForms(StandardCode standard) {
    // The village reports tab offers the older forms as well.
    return standard == StandardCode::SmallEnterprise || standard == StandardCode::VillageCollective;
}

bool carriesNonProfitForms(StandardCode standard) {
    return standard == StandardCode::NonProfit;
}

bool carriesGovernmentForms(StandardCode standard) {
    return standard == StandardCode::Government2019;
}

bool carriesVillageForms(StandardCode standard) {
    return standard == StandardCode::VillageCollective;
}

}  // namespace templates
