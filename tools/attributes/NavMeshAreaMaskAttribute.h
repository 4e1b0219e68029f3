#pragma once

// Marks an integer field that holds a mask of navigation areas. Read by the
// scene editor only.
class NavMeshAreaMaskAttribute
{
};
