/*
 * Wraps the oleacc calls that read a window's accessible client object. ClientOf fetches the
 * object, Read fills an Element from one child id, and Children walks the child array; FindChild
 * and Transcript build on that walk. Each method takes and releases its own client reference, so
 * the only reference a caller owns is the one ClientOf returns.
 */
#include "host/userscript/AccessibleReader.h"

namespace sky::userscript {

namespace {
// A VT_I4 variant holding a child id, the form every IAccessible getter takes; nothing in it needs
// clearing.
VARIANT ChildVariant(LONG child) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = child;
    return v;
}

// Takes ownership of the BSTR: it copies the string by its stored length, so embedded zeros
// survive, then frees it; null gives an empty string.
std::wstring TakeText(BSTR text) {
    std::wstring s = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return s;
}

// A getter that fails, or that answers role or state with other than VT_I4, leaves that field at
// its default of 0 or empty.
void Read(IAccessible* object, LONG child, AccessibleReader::Element& e) {
    VARIANT v = ChildVariant(child);
    e.child = child;
    VARIANT out;
    VariantInit(&out);
    if (SUCCEEDED(object->get_accRole(v, &out)) && out.vt == VT_I4) e.role = out.lVal;
    VariantClear(&out);
    if (SUCCEEDED(object->get_accState(v, &out)) && out.vt == VT_I4) e.state = static_cast<DWORD>(out.lVal);
    VariantClear(&out);
    BSTR text = nullptr;
    if (SUCCEEDED(object->get_accName(v, &text))) e.name = TakeText(text);
    text = nullptr;
    if (SUCCEEDED(object->get_accValue(v, &text))) e.value = TakeText(text);
}
}  // namespace

IAccessible* AccessibleReader::ClientOf(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object)))) {
        return nullptr;
    }
    return object;
}

std::vector<AccessibleReader::Element> AccessibleReader::Children(HWND window, bool shownOnly) {
    std::vector<Element> elements;
    IAccessible* client = ClientOf(window);
    if (!client) return elements;
    LONG count = 0;
    client->get_accChildCount(&count);
    // A zero or negative count gives an empty array, and AccessibleChildren is not called.
    std::vector<VARIANT> children(static_cast<size_t>(count > 0 ? count : 0));
    LONG got = 0;
    if (count > 0 && SUCCEEDED(AccessibleChildren(client, 0, count, children.data(), &got))) {
        // got can be less than count, so only the filled variants are read.
        for (LONG i = 0; i < got; ++i) {
            VARIANT& c = children[static_cast<size_t>(i)];
            Element e;
            if (c.vt == VT_I4) {
                Read(client, c.lVal, e);
            } else if (c.vt == VT_DISPATCH && c.pdispVal) {
                // A child with an object of its own answers for itself.
                IAccessible* own = nullptr;
                if (SUCCEEDED(c.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&own)))) {
                    Read(own, CHILDID_SELF, e);
                    own->Release();
                }
                // Such a child has no id under the client, so it is numbered by its 1-based place
                // in the array.
                e.child = i + 1;
            }
            VariantClear(&c);
            if (!shownOnly || !(e.state & STATE_SYSTEM_INVISIBLE)) elements.push_back(e);
        }
    }
    client->Release();
    return elements;
}

LONG AccessibleReader::FindChild(HWND window, const std::wstring& name) {
    for (const Element& e : Children(window, true)) {
        if (e.name == name) return e.child;
    }
    return 0;
}

HRESULT AccessibleReader::DoDefaultAction(HWND window, LONG child) {
    IAccessible* client = ClientOf(window);
    if (!client) return E_FAIL;
    HRESULT hr = client->accDoDefaultAction(ChildVariant(child));
    client->Release();
    return hr;
}

std::wstring AccessibleReader::EventName(HWND window, LONG object, LONG child) {
    IAccessible* found = nullptr;
    VARIANT which;
    VariantInit(&which);
    if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &found,
                                         &which)) ||
        !found) {
        return L"";
    }
    BSTR text = nullptr;
    std::wstring name;
    // The object found and the child variant filled with it both belong to the caller, which is
    // why which is cleared and found released here.
    if (SUCCEEDED(found->get_accName(which, &text))) name = TakeText(text);
    VariantClear(&which);
    found->Release();
    return name;
}

std::wstring AccessibleReader::RoleText(LONG role) {
    wchar_t text[128] = L"";
    GetRoleTextW(static_cast<DWORD>(role), text, 128);
    return text;
}

std::wstring AccessibleReader::StateText(DWORD state) {
    std::wstring all;
    // Walks single bits from 1 up to STATE_SYSTEM_VALID; the bit test ends the loop if the shift
    // wraps to zero. State 5 gives the texts of bits 1 and 4, joined by a comma.
    for (DWORD bit = 1; bit && bit <= STATE_SYSTEM_VALID; bit <<= 1) {
        if (!(state & bit)) continue;
        wchar_t text[128] = L"";
        GetStateTextW(bit, text, 128);
        if (!all.empty()) all += L", ";
        all += text;
    }
    return all;
}

std::wstring AccessibleReader::Line(const Element& e) {
    return RoleText(e.role) + L"\t" + e.name + L"\t" + e.value + L"\t" + StateText(e.state);
}

std::wstring AccessibleReader::Transcript(HWND window) {
    std::wstring text;
    Element self;
    // Without a client object, self keeps its defaults and still makes the first line.
    if (IAccessible* client = ClientOf(window)) {
        Read(client, CHILDID_SELF, self);
        client->Release();
    }
    text += Line(self) + L"\n";
    for (const Element& e : Children(window, true)) text += L"  " + Line(e) + L"\n";
    return text;
}

}  // namespace sky::userscript
