#include "workbook/session.h"
