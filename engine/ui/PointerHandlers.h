#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Pointer event interfaces. A component that implements one receives that
// event while it is enabled on an active object. Down, click, drag and the
// begin/end of a drag go to the first object, from the one under the pointer
// up through its parents, that has a handler for it; every live handler
// component of that object is called. Up goes to the object that took the
// down, wherever the pointer is then; click only when the pointer is
// released over that same object.

class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// Enter and exit go to every object between the old and the new object under
// the pointer and their common ancestor. A pointer leaves everything when it
// is released.
class IPointerEnterHandler
{
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler
{
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

// A drag starts once a pressed pointer has moved EventSystem::dragThreshold
// pixels from where it went down; the drag target is chosen at the press.
class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

} // namespace engine
