#include "platform/spreadsheet/libreoffice/cell_errors.h"

namespace libreoffice {

spreadsheet::CellError cellErrorFromOffice(int officeCode) {
    using spreadsheet::CellError;
    switch (officeCode) {
        case 521:  // no code: what #NULL! is read as
            return CellError::Null;
        case 532:
            return CellError::Div0;
        case 524:
            return CellError::Ref;
        case 525:
            return CellError::Name;
        case 503:  // illegal floating-point operation
        case 523:  // no convergence
            return CellError::Num;
        case 0x7FFF:
            return CellError::NA;
        default:
            return CellError::Value;
    }
}

}  // namespace libreoffice
