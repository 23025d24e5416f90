#pragma once
// The interfaces a component implements to receive pointer events from the EventSystem. Only enabled
// components on active objects receive them.
#include "engine/ui/PointerEventData.h"

namespace engine {

/// The pointer went down over the object (or over a child with no down handler of its own).
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    /// Called once when the press begins.
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

/// The press that went down over the object ended, wherever the pointer is now.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    /// Called once when the press ends (or when a drag elsewhere takes it away).
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

/// The pointer went down and up over the object without a drag taking the press away.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    /// Called after OnPointerUp.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

/// A press began over the object that may turn into a drag (ScrollRect stops its motion here).
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    /// Called at the press, before any drag.
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

/// The pointer moved past the drag threshold after pressing over the object.
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    /// Called once, before the first OnDrag.
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

/// The pointer moved during a drag.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    /// Called on each frame the pointer moved while dragging.
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

/// The drag ended (the pointer was released).
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    /// Called once after OnPointerUp and any click.
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

/// The mouse wheel turned over the object.
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    /// `eventData.scrollDelta` holds the wheel movement.
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
