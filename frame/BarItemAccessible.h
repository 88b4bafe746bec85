#pragma once
// What assistive tools are told of an item on the menu bar that acts when
// clicked, such as "|-|" and "X": Qt's own account of a menu item has no
// description, this one gives the item's tooltip as its description.

// From now on, for every such item; once, at start-up.
void DescribeBarItems();
