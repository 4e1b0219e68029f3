/*
 * Carries a press from TouchArea, or from ProcessInput, through DownActions and UpActions to the
 * registered listeners. Each frame Update passes the pointer to the derived UpdateControl, which
 * tests its result with IsUnchanged, stores both outputs and calls SendControlChanged. Start,
 * change and stop all go out through Notify, which is what lets listeners alter the list while it
 * is being walked. A derived class that overrides Awake or OnDestroy has to call the base method,
 * or the touch subscription is not made or not ended here.
 */
#include "toolkit/controls/VQControlBase.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "toolkit/controls/ControlUtils.h"

#include <algorithm>
#include <cstdio>

namespace VQGameplay {

namespace {

constexpr float CHANGE_TOLERANCE = 1e-5f;

} // namespace

VQControlBase::VQControlBase() = default;
VQControlBase::~VQControlBase() = default;

void VQControlBase::Awake()
{
    m_subs.Add(TouchArea::Input, this, &VQControlBase::OnTouchAreaInput);
}

void VQControlBase::Update()
{
    UpdateControl(PointerPosition(), static_cast<float>(engine::Screen::width()));
}

void VQControlBase::OnDestroy()
{
    // Unsubscribing comes first, so a touch event raised by a listener during ControlStop cannot
    // begin a new press on a control that is going away.
    m_subs.Clear();
    if (m_mouseDown)
    {
        m_mouseDown = false;
        SendControlStop();
    }
}

void VQControlBase::RegisterControllable(IVirtualControllable* controllable)
{
    if (controllable == nullptr)
        return;
    RemoveDeadListeners();
    if (!IsRegistered(controllable))
    {
        Listener listener;
        listener.controllable = controllable;
        // A listener that is not an engine object is kept as a plain pointer, so it must
        // deregister before it is freed.
        if (auto* object = dynamic_cast<engine::Object*>(controllable))
        {
            listener.object = object;
            listener.isObject = true;
        }
        m_controllables.push_back(listener);
    }
    if (m_mouseDown)
        controllable->ControlStart();
}

void VQControlBase::DeregisterControllable(IVirtualControllable* controllable)
{
    if (controllable == nullptr)
        return;
    // The entry is erased after the call, so a listener that registers again from inside its own
    // ControlStop still ends up removed.
    controllable->ControlStop();
    std::erase_if(m_controllables, [&](const Listener& l) { return l.controllable == controllable; });
}

void VQControlBase::ProcessInput(TouchArea::PressType inputType, const engine::Vector3& mousePosition)
{
    if (inputType == TouchArea::PressType::DOWN)
        DownActions(mousePosition);
    else
        UpActions();
}

std::vector<IVirtualControllable*> VQControlBase::Controllables() const
{
    std::vector<IVirtualControllable*> out;
    for (const Listener& listener : m_controllables)
    {
        if (IVirtualControllable* controllable = listener.Get())
            out.push_back(controllable);
    }
    return out;
}

std::string VQControlBase::ToString() const
{
    char text[256];
    std::snprintf(text, sizeof(text),
                  "MouseDown: %s\nPress Position: (%.0f, %.0f, %.0f)\nRaw Output: (%.2f, %.2f)\n"
                  "Scaled Output: (%.2f, %.2f)\nOutput Magnitude: %.2f\n",
                  m_mouseDown ? "True" : "False", m_pressPosition.x, m_pressPosition.y, m_pressPosition.z,
                  m_rawOutput.x, m_rawOutput.y, m_scaledOutput.x, m_scaledOutput.y,
                  m_scaledOutput.magnitude());
    return text;
}

void VQControlBase::DownActions(const engine::Vector3& mousePosition)
{
    // Position and flag are set before the notification, so a listener reading them in
    // ControlStart sees the new press. A second DOWN during a press moves the press position and
    // sends ControlStart again.
    m_pressPosition = mousePosition;
    m_mouseDown = true;
    SendControlStart();
}

void VQControlBase::UpActions()
{
    m_mouseDown = false;
    SendControlStop();
}

void VQControlBase::SendControlStart()
{
    Notify([](IVirtualControllable& c) { c.ControlStart(); });
}

void VQControlBase::SendControlStop()
{
    // The zeroed raw output is also what the next press is compared with: its first result is sent
    // only once it lies at least 1e-5 away from (0, 0).
    m_rawOutput = engine::Vector2::zero();
    m_scaledOutput = engine::Vector2::zero();
    Notify([](IVirtualControllable& c) { c.ControlStop(); });
}

void VQControlBase::SendControlChanged(const engine::Vector2& offset)
{
    // By value: a listener may change the output the reference points at.
    const engine::Vector2 value = offset;
    Notify([&](IVirtualControllable& c) { c.ControlChanged(value); });
}

bool VQControlBase::IsUnchanged(const engine::Vector2& output) const
{
    // Squared lengths are compared, which spares a square root: a step of 1e-6 gives 1e-12, below
    // the limit of 1e-10, and counts as unchanged.
    return (output - m_rawOutput).sqrMagnitude() < CHANGE_TOLERANCE * CHANGE_TOLERANCE;
}

engine::Vector3 VQControlBase::PointerPosition() const
{
    return GetControlSettings().useDPI ? ControlUtils::GetScaledMousePos() : engine::Input::mousePosition();
}

void VQControlBase::OnTouchAreaInput(TouchArea::PressType press)
{
    // The event carries no position, so the pointer is read here, in the same units Update uses;
    // otherwise later offsets would mix pixels and scaled units.
    const engine::Vector3 position = PointerPosition();
    if (press == TouchArea::PressType::DOWN)
        DownActions(position);
    else
        UpActions();
}

bool VQControlBase::IsRegistered(const IVirtualControllable* controllable) const
{
    return std::any_of(m_controllables.begin(), m_controllables.end(), [&](const Listener& l) {
        // A new object can occupy the address of a destroyed listener, so an equal address counts
        // only while that entry is alive.
        return l.controllable == controllable && l.Get() != nullptr;
    });
}

template <typename F> void VQControlBase::Notify(F&& call)
{
    // The depth doubles as the buffer index. If a ControlChanged listener causes a ControlStop,
    // the inner walk fills buffer 1 and the outer one goes on reading buffer 0.
    const size_t depth = m_notifyDepth;
    if (m_snapshots.size() <= depth)
        m_snapshots.emplace_back();
    m_snapshots[depth].assign(m_controllables.begin(), m_controllables.end());
    ++m_notifyDepth;
    // Indexed afresh each time: a nested notification may grow m_snapshots.
    for (size_t i = 0; i < m_snapshots[depth].size(); ++i)
    {
        IVirtualControllable* controllable = m_snapshots[depth][i].Get();
        // The snapshot tells who was listed at the start, the live list who still is. Without the
        // second test a listener removed earlier in this walk would still be called, perhaps after
        // it was freed.
        if (controllable != nullptr && IsRegistered(controllable))
            call(*controllable);
    }
    --m_notifyDepth;
    if (m_notifyDepth == 0)
        RemoveDeadListeners();
}

void VQControlBase::RemoveDeadListeners()
{
    std::erase_if(m_controllables, [](const Listener& l) { return l.Get() == nullptr; });
}

} // namespace VQGameplay
