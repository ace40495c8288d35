#pragma once
// Marks a stored field that the authoring tool shows but does not let anyone edit (a variable's
// runtimeValue). It carries no data and does nothing at run time; a field declaration in the
// reflection registry names it as the field's display attribute.
struct ViewOnlyAttribute {};
