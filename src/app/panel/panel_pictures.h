#pragma once
// The small pictures of the main panel, drawn in code so that the program carries no image files.

#include <QPixmap>

namespace lanhe::panel_pictures {

// The trial-balance options icon at rest and under the mouse.
QPixmap optionsIcon(bool hovered);
// The corner picture that folds the panel away.
QPixmap foldAway();
// Where the maker's contact code goes on the help tab.
QPixmap contactCode();
// The picture that advertises the outside cloud-accounting service.
QPixmap cloudServiceAdvert();

}  // namespace lanhe::panel_pictures
