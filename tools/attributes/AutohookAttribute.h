#pragma once

// Marks a field that the scene editor fills in by itself.
class AutohookAttribute
{
};
