// dbus_wire.cpp: marshalling the status check's calls, and reading what the bus sends.
#include "dbus_wire.h"

namespace accessibility::wire {

namespace {

// Deeper than any message the bus sends us; deeper still is refused rather than recursed.
constexpr int kMaxDepth = 64;

// Codes missing here, such as 7 for the sender, fall to the default case of parseMessage, which
// skips their values by type.
enum HeaderField : uint8_t {
    kPath = 1,
    kInterface = 2,
    kMember = 3,
    kErrorName = 4,
    kReplySerial = 5,
    kDestination = 6,
    kSignature = 8,
};

// Appends marshalled values to a string the caller owns. Alignment is counted from the start of
// that string, so it must be empty when the message begins.
class Writer {
public:
    explicit Writer(std::string& out) : m_out(out) {}
    void align(std::size_t boundary) {
        while (m_out.size() % boundary != 0) m_out.push_back('\0');
    }
    void byte(uint8_t value) { m_out.push_back(static_cast<char>(value)); }
    // The lowest byte goes first, which must agree with the 'l' that methodCall writes as the byte
    // order: 0x01020304 becomes 04 03 02 01.
    void u32(uint32_t value) {
        align(4);
        for (int shift = 0; shift < 32; shift += 8) byte(static_cast<uint8_t>(value >> shift));
    }
    // The length leaves out the closing nul, so "Hello" takes 4 + 5 + 1 = 10 bytes once aligned.
    void string(std::string_view value) {
        u32(static_cast<uint32_t>(value.size()));
        m_out.append(value);
        m_out.push_back('\0');
    }
    // Unlike a string, a signature has a one-byte length and no alignment, so value may be at most
    // 255 bytes long.
    void signature(std::string_view value) {
        byte(static_cast<uint8_t>(value.size()));
        m_out.append(value);
        m_out.push_back('\0');
    }
    // A header field is a struct of a code and a variant, hence the 8-alignment and the type's
    // signature ahead of the value. Only types written as a string or a signature can go through
    // here.
    void field(HeaderField code, const char* type, std::string_view value) {
        align(8);
        byte(code);
        signature(type);
        if (type[0] == 'g')
            signature(value);
        else
            string(value);
    }
    // Overwrites four bytes already written, lowest first like u32, and moves nothing. The place
    // must have been reserved by an earlier u32.
    void patch(std::size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) m_out[at + i] = static_cast<char>(value >> (8 * i));
    }
    std::size_t size() const { return m_out.size(); }

private:
    std::string& m_out;
};

// For numbers, booleans and descriptors this is also the size of the value, and Reader::skip
// relies on that.
std::size_t alignmentOf(char type) {
    switch (type) {
    case 'n':
    case 'q': return 2;
    case 'b':
    case 'i':
    case 'u':
    case 'h':
    case 's':
    case 'o':
    case 'a': return 4;
    case 'x':
    case 't':
    case 'd':
    case '(':
    case '{': return 8;
    default: // y, g, v
        return 1;
    }
}

// The length of the one complete type signature starts with; 0 when it starts with none.
std::size_t typeLength(std::string_view signature, int depth = 0) {
    if (signature.empty() || depth > kMaxDepth) return 0;
    const char c = signature[0];
    if (std::string_view("ybnqiuxtdhsogv").find(c) != std::string_view::npos) return 1;
    if (c == 'a') {
        // An array is its 'a' and one complete element type. For "a{sv}as" the element "{sv}"
        // gives 4, so the result is 5 and the trailing "as" is left for the caller.
        const std::size_t element = typeLength(signature.substr(1), depth + 1);
        return element ? 1 + element : 0;
    }
    if (c != '(' && c != '{') return 0;
    const char close = c == '(' ? ')' : '}';
    std::size_t at = 1;
    while (at < signature.size() && signature[at] != close) {
        const std::size_t member = typeLength(signature.substr(at), depth + 1);
        if (!member) return 0;
        at += member;
    }
    // A bracket that is never closed gives 0, and so does an empty pair such as "()", since at is
    // then still 1.
    return at < signature.size() && at > 1 ? at + 1 : 0;
}

// The entries of an a{sv} whose names are the status's two properties; other entries are
// passed over whatever their values' types.
bool readStatusEntries(Reader& reader, StatusValues& values) {
    uint32_t length = 0;
    // The array's length does not count the padding before its first entry, so the reader must
    // align before end is worked out. With the length at offset 0, the entries start at 8 and end
    // is 8 + length.
    if (!reader.u32(length) || !reader.align(8)) return false;
    const std::size_t end = reader.position() + length;
    while (reader.position() < end) {
        std::string_view name, type;
        if (!reader.align(8) || !reader.string(name) || !reader.signature(type)) return false;
        std::optional<bool>* known = name == "IsEnabled"             ? &values.isEnabled
                                     : name == "ScreenReaderEnabled" ? &values.screenReaderEnabled
                                                                     : nullptr;
        // A known name whose value is not a boolean is passed over like an unknown one, and its
        // optional stays as it was.
        if (known && type == "b") {
            bool value = false;
            if (!reader.boolean(value)) return false;
            *known = value;
        } else if (!reader.skip(type) || !type.empty()) {
            return false;
        }
    }
    // The last entry must stop exactly at the announced end; one that runs past it makes the whole
    // array refused. By then values may already hold entries read earlier.
    return reader.position() == end;
}

} // namespace

// The two lengths are not known until their parts are written, so both start as zero and are
// patched at offsets 4 and 12. The serial must not be 0, which D-Bus does not allow;
// BusConversation::call counts from 1.
std::string methodCall(uint32_t serial, std::string_view destination, std::string_view path,
                       std::string_view interface, std::string_view member,
                       const std::vector<std::string_view>& arguments) {
    std::string out;
    Writer w(out);
    w.byte('l');
    w.byte(kMethodCall);
    w.byte(0); // flags: a reply is wanted, and the bus may start the destination
    w.byte(1); // the protocol's version
    w.u32(0);  // the body's length, patched below
    w.u32(serial);
    w.u32(0); // the header fields' length, patched below
    w.field(kPath, "o", path);
    if (!interface.empty()) w.field(kInterface, "s", interface);
    w.field(kMember, "s", member);
    w.field(kDestination, "s", destination);
    // One 's' for each argument, so two arguments give "ss". With no arguments there is no body
    // and the field is left out.
    if (!arguments.empty()) w.field(kSignature, "g", std::string(arguments.size(), 's'));
    // The fields start at 16, and their length must be taken before the padding that follows,
    // which it does not count. For Hello the fields end at 125, so 109 is written and the body
    // would start at 128.
    w.patch(12, static_cast<uint32_t>(w.size() - 16));
    w.align(8);
    const std::size_t bodyStart = w.size();
    for (std::string_view argument : arguments) w.string(argument);
    w.patch(4, static_cast<uint32_t>(w.size() - bodyStart));
    return out;
}

bool Reader::take(std::size_t count, const char*& bytes) {
    // m_position never passes the end, so the subtraction cannot wrap, whereas adding a huge count
    // to the position could. A refused take leaves the position where it was.
    if (count > m_data.size() - m_position) return false;
    bytes = m_data.data() + m_position;
    m_position += count;
    return true;
}

bool Reader::align(std::size_t boundary) {
    // Rounds up to the next multiple: position 5 with boundary 4 gives 8, and 8 stays 8. Positions
    // count from the start of the data, so that start must itself be aligned to 8 in the message.
    const std::size_t padded = (m_position + boundary - 1) / boundary * boundary;
    if (padded > m_data.size()) return false;
    m_position = padded;
    return true;
}

bool Reader::byte(uint8_t& value) {
    const char* bytes = nullptr;
    if (!take(1, bytes)) return false;
    value = static_cast<uint8_t>(bytes[0]);
    return true;
}

bool Reader::u32(uint32_t& value) {
    const char* bytes = nullptr;
    if (!align(4) || !take(4, bytes)) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) {
        // The highest byte is taken first in either order: index 0 for big-endian, index 3 for
        // little-endian. The little-endian bytes 01 00 00 00 thus give 1.
        const auto b = static_cast<uint8_t>(bytes[m_bigEndian ? i : 3 - i]);
        value = value << 8 | b;
    }
    return true;
}

bool Reader::boolean(bool& value) {
    uint32_t raw = 0;
    // A D-Bus boolean travels as a full u32 in which only 0 and 1 are valid.
    if (!u32(raw) || raw > 1) return false;
    value = raw == 1;
    return true;
}

bool Reader::string(std::string_view& value) {
    uint32_t length = 0;
    const char* bytes = nullptr;
    // The length is compared with the data before 1 is added for the nul, because 0xffffffff + 1
    // would wrap to 0 where size_t has 32 bits.
    if (!u32(length) || length >= m_data.size() || !take(std::size_t{length} + 1, bytes) ||
        bytes[length] != '\0')
        return false;
    // The view points into the reader's data and copies nothing, so it must not outlive those
    // bytes.
    value = std::string_view(bytes, length);
    return true;
}

bool Reader::signature(std::string_view& value) {
    uint8_t length = 0;
    const char* bytes = nullptr;
    if (!byte(length) || !take(std::size_t{length} + 1, bytes) || bytes[length] != '\0')
        return false;
    value = std::string_view(bytes, length);
    return true;
}

bool Reader::skip(std::string_view& signature, int depth) {
    // The depth grows with each variant or struct entered, so nested values cannot drive the
    // recursion without limit.
    if (signature.empty() || depth > kMaxDepth) return false;
    const char type = signature[0];
    const char* bytes = nullptr;
    std::string_view text;
    switch (type) {
    case 'y':
    case 'n':
    case 'q':
    case 'b':
    case 'i':
    case 'u':
    case 'h':
    case 'x':
    case 't':
    case 'd': {
        const std::size_t size = alignmentOf(type); // each fixed type is as long as it aligns
        signature.remove_prefix(1);
        return align(size) && take(size, bytes);
    }
    case 's':
    case 'o': signature.remove_prefix(1); return string(text);
    case 'g': signature.remove_prefix(1); return this->signature(text);
    case 'v': {
        signature.remove_prefix(1);
        std::string_view inner;
        // A variant carries its own signature, which must name exactly one complete type; anything
        // left in inner after the skip refuses it.
        return this->signature(inner) && skip(inner, depth + 1) && inner.empty();
    }
    case 'a': {
        // The elements are passed over whole: their bytes are counted, not read.
        const std::size_t element = typeLength(signature.substr(1), depth + 1);
        uint32_t length = 0;
        // The padding to the first element is there even when the array is empty, and length does
        // not include it. The check of element comes first, so signature[1] exists when it is
        // read.
        if (!element || !u32(length) || !align(alignmentOf(signature[1]))) return false;
        signature.remove_prefix(1 + element);
        return take(length, bytes);
    }
    case '(':
    case '{': {
        const std::size_t whole = typeLength(signature, depth);
        if (!whole || !align(8)) return false;
        // Drops the two brackets: "(su)" has a whole of 4 and leaves "su", whose members are then
        // skipped one after the other.
        std::string_view members = signature.substr(1, whole - 2);
        signature.remove_prefix(whole);
        while (!members.empty())
            if (!skip(members, depth + 1)) return false;
        return true;
    }
    default: return false;
    }
}

Parsed parseMessage(std::string_view data, Message& message, std::size_t& length,
                    std::size_t maxSize) {
    constexpr std::size_t kFixed = 16;
    // A wrong first byte is refused at once, without waiting for the 16 bytes of the fixed header.
    if (!data.empty() && data[0] != 'l' && data[0] != 'B') return Parsed::kInvalid;
    if (data.size() < kFixed) return Parsed::kIncomplete;
    const bool bigEndian = data[0] == 'B';
    Reader fixed(data.substr(0, kFixed), bigEndian);
    uint8_t endian = 0, type = 0, flags = 0, version = 0;
    uint32_t bodyLength = 0, serial = 0, fieldsLength = 0;
    // These reads go unchecked because all 16 bytes are known to be present.
    fixed.byte(endian);
    fixed.byte(type);
    fixed.byte(flags);
    fixed.byte(version);
    fixed.u32(bodyLength);
    fixed.u32(serial);
    fixed.u32(fieldsLength);
    if (version != 1 || type == 0 || serial == 0) return Parsed::kInvalid;
    // Each length is bounded before any sum of them is formed.
    if (bodyLength > maxSize || fieldsLength > maxSize) return Parsed::kInvalid;
    // The body starts at the next multiple of 8 after the fields: a fieldsLength of 109 ends them
    // at 125, so the body starts at 128.
    const std::size_t fieldsEnd = kFixed + fieldsLength;
    const std::size_t bodyStart = (fieldsEnd + 7) / 8 * 8;
    const std::size_t total = bodyStart + bodyLength;
    // Refused here, before the rest has come, so that the caller never goes on collecting bytes
    // for a message over the limit.
    if (total > maxSize) return Parsed::kInvalid;
    if (data.size() < total) return Parsed::kIncomplete;

    Message m;
    m.type = type;
    m.serial = serial;
    m.bigEndian = bigEndian;
    // This reader stops at fieldsEnd, so no field can reach into the padding or the body. It
    // starts at the message's first byte to keep the alignment, and steps over the fixed part
    // below.
    Reader fields(data.substr(0, fieldsEnd), bigEndian);
    uint32_t fixedPart = 0;
    for (std::size_t at = 0; at < kFixed; at += 4) fields.u32(fixedPart); // read above
    while (!fields.atEnd()) {
        uint8_t code = 0;
        std::string_view fieldType, value;
        if (!fields.align(8) || !fields.byte(code) || !fields.signature(fieldType))
            return Parsed::kInvalid;
        const auto expect = [&](std::string_view wanted) { return fieldType == wanted; };
        switch (code) {
        case kPath:
        case kInterface:
        case kMember:
        case kErrorName:
        case kDestination: {
            if (!expect(code == kPath ? "o" : "s") || !fields.string(value))
                return Parsed::kInvalid;
            // The destination is checked like the others but not kept, so it has no place to go.
            std::string* into = code == kPath        ? &m.path
                                : code == kInterface ? &m.interface
                                : code == kMember    ? &m.member
                                : code == kErrorName ? &m.errorName
                                                     : nullptr;
            if (into) into->assign(value);
            break;
        }
        case kReplySerial:
            if (!expect("u") || !fields.u32(m.replySerial)) return Parsed::kInvalid;
            break;
        case kSignature:
            if (!expect("g") || !fields.signature(value)) return Parsed::kInvalid;
            m.signature.assign(value);
            break;
        default: // a field of no use here, of whatever one type
            if (!fields.skip(fieldType) || !fieldType.empty()) return Parsed::kInvalid;
        }
    }
    // Each known type must have the header fields D-Bus requires of it. A replySerial of 0 counts
    // as absent, since no valid message has serial 0.
    const bool complete = type == kMethodReturn ? m.replySerial != 0
                          : type == kError      ? m.replySerial != 0 && !m.errorName.empty()
                          : type == kSignal
                              ? !m.path.empty() && !m.interface.empty() && !m.member.empty()
                          : type == kMethodCall ? !m.path.empty() && !m.member.empty()
                                                : true; // a later kind, passed over by the reader
    if (!complete || (bodyLength > 0 && m.signature.empty())) return Parsed::kInvalid;
    // The body is copied, so the message stays whole when the caller erases its input.
    m.body.assign(data.substr(bodyStart, bodyLength));
    message = std::move(m);
    length = total;
    return Parsed::kComplete;
}

std::string errorText(const Message& reply) {
    std::string text = reply.errorName;
    Reader reader(reply.body, reply.bigEndian);
    std::string_view message;
    // Only a leading string is taken as the text; without one the error's name stands alone.
    if (reply.signature.starts_with("s") && reader.string(message))
        text += ": " + std::string(message);
    return text;
}

bool readGetAllReply(const Message& reply, StatusValues& values) {
    if (reply.type != kMethodReturn || reply.signature != "a{sv}") return false;
    Reader reader(reply.body, reply.bigEndian);
    return readStatusEntries(reader, values) && reader.atEnd();
}

bool readPropertiesChanged(const Message& signal, std::string_view interface,
                           StatusValues& values) {
    if (signal.type != kSignal || signal.interface != "org.freedesktop.DBus.Properties" ||
        signal.member != "PropertiesChanged" || signal.signature != "sa{sv}as")
        return false;
    Reader reader(signal.body, signal.bigEndian);
    std::string_view changedInterface;
    if (!reader.string(changedInterface) || changedInterface != interface) return false;
    // Read into a copy first, so a signal that proves malformed halfway changes nothing in values.
    StatusValues read;
    // skip shortens the signature it is given, so the type of the last argument, the invalidated
    // names, needs a variable of its own.
    std::string_view invalidated = "as";
    if (!readStatusEntries(reader, read) || !reader.skip(invalidated) || !reader.atEnd())
        return false;
    // A signal names only what changed. One with IsEnabled alone leaves the known
    // screenReaderEnabled as it was.
    if (read.isEnabled) values.isEnabled = read.isEnabled;
    if (read.screenReaderEnabled) values.screenReaderEnabled = read.screenReaderEnabled;
    return true;
}

} // namespace accessibility::wire
