/*
 * Turns a binary Delphi form into its text form in one forward pass over the bytes. Run skips an
 * optional resource header, checks the signature and calls Object for the root; Object, Property
 * and Value then call each other down the tree, reading at pos_ and appending to out_ as they go.
 * Each reader checks the bytes left before it takes them, and bad input ends the conversion with
 * an exception from Fail that names the file and the byte. A Converter serves for one Run, which
 * moves the output out.
 */
#include "source/dfm_converter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "foundation/exceptions.h"

namespace source {
namespace {

// The value tags of the binary stream.
enum ValueType : uint8_t {
  // vaNull is also the zero byte that ends lists and collections, so the loops in Value peek for
  // it before reading an element.
  vaNull = 0, vaList = 1, vaInt8 = 2, vaInt16 = 3, vaInt32 = 4, vaExtended = 5, vaString = 6,
  vaIdent = 7, vaFalse = 8, vaTrue = 9, vaBinary = 10, vaSet = 11, vaLString = 12, vaNil = 13,
  vaCollection = 14, vaSingle = 15, vaCurrency = 16, vaDate = 17, vaWString = 18, vaInt64 = 19,
  vaUTF8String = 20, vaDouble = 21,
};

// Bits in the low half of an object's prefix byte: F1 marks an inherited object, F4 an inline one,
// and F2 says that a tagged integer follows.
constexpr uint8_t kInherited = 1, kChildPos = 2, kInline = 4;
constexpr uint8_t kResourceMark = 0xFF;  // starts a resource header, and a name given as a number
constexpr uint16_t kRcData = 10;         // the resource type of a form
// Value allows 2 * 256 + 2 = 514 levels: it shares the level count of objects, and a collection
// inside a collection adds two levels, one for the item and one for its properties.
constexpr int kMaxNesting = 256;

class Converter {
 public:
  Converter(std::string_view bytes, std::string_view file) : b_(bytes), file_(file) {}

  std::string Run() {
    if (!b_.empty() && static_cast<uint8_t>(b_[0]) == kResourceMark) SkipResourceHeader();
    if (pos_ + 4 > b_.size() || b_.substr(pos_, 4) != "TPF0")
      Fail(pos_ == 0 ? "no binary form signature" : "expected the signature TPF0 after the resource header");
    pos_ += 4;
    Object(0);
    return std::move(out_);
  }

 private:
  // The IDE stores a binary form as a 16-bit resource: FF, the type as a
  // word (10, RCDATA), the name (FF and a word, or a string ended by a zero
  // byte), the memory flags (a word) and the size of the data (a double
  // word), then the stream. Once read, the stream ends where the size says.
  void SkipResourceHeader() {
    pos_ = 1;
    HeaderNeed(2, "the resource type 0A 00 (RCDATA)");
    if (Read<uint16_t>() != kRcData) {
      // Steps back so that the reported byte is where the type starts.
      pos_ -= 2;
      Fail("expected the resource type 0A 00 (RCDATA) in the resource header");
    }
    HeaderNeed(1, "the resource name");
    if (static_cast<uint8_t>(b_[pos_]) == kResourceMark) {
      HeaderNeed(3, "the resource name's number (FF and a word)");
      pos_ += 3;
    } else {
      const std::size_t end = b_.find('\0', pos_);
      if (end == std::string_view::npos) Fail("expected the zero byte that ends the resource name");
      pos_ = end + 1;
    }
    HeaderNeed(2, "the resource's memory flags (a word)");
    pos_ += 2;
    HeaderNeed(4, "the size of the form data (a double word)");
    const uint32_t size = Read<uint32_t>();
    // Compared with the bytes left instead of adding size to pos_, so the test itself cannot
    // overflow.
    if (size > b_.size() - pos_) {
      pos_ -= 4;
      // pos_ is back at the size field by now, hence the extra 4: with 100 bytes and the field at
      // 20, 100 - 20 - 4 = 76 bytes follow it.
      Fail("the resource header gives " + std::to_string(size) + " bytes of form data, expected at most the " +
           std::to_string(b_.size() - pos_ - 4) + " that follow it");
    }
    // Cuts only the end and keeps the header in front, so pos_ and the bytes named in errors still
    // count from the start of the file.
    b_ = b_.substr(0, pos_ + size);
  }
  void HeaderNeed(std::size_t n, std::string_view what) const {
    if (pos_ + n > b_.size()) Fail("the resource header is cut short, expected " + std::string(what));
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw foundation::EOwnHandledError("Invalid binary form file " + std::string(file_) + ": " + what +
                                       " at byte " + std::to_string(pos_));
  }
  void Need(std::size_t n) const {
    if (pos_ + n > b_.size()) Fail("unexpected end of stream");
  }
  uint8_t Byte() {
    Need(1);
    return static_cast<uint8_t>(b_[pos_++]);
  }
  uint8_t PeekByte() const {
    Need(1);
    return static_cast<uint8_t>(b_[pos_]);
  }
  // Copies through memcpy because values lie at any offset in the stream, with no alignment.
  template <typename T>
  T Read() {
    Need(sizeof(T));
    T v;
    std::memcpy(&v, b_.data() + pos_, sizeof(T));  // the stream is little endian, as we are
    pos_ += sizeof(T);
    return v;
  }
  std::string Bytes(std::size_t n) {
    Need(n);
    std::string s(b_.substr(pos_, n));
    pos_ += n;
    return s;
  }
  std::string ShortString() { return Bytes(Byte()); }
  void Indent(int level) { out_.append(static_cast<std::size_t>(level) * 2, ' '); }

  // The caller has already taken the tag byte and passes it as type. The sign is kept on widening:
  // the byte FF after vaInt8 gives -1.
  int64_t Integer(uint8_t type) {
    switch (type) {
      case vaInt8: return Read<int8_t>();
      case vaInt16: return Read<int16_t>();
      case vaInt32: return Read<int32_t>();
      case vaInt64: return Read<int64_t>();
      default: Fail("integer expected");
    }
  }

  void Object(int level) {
    if (level > kMaxNesting) Fail("objects nested too deeply");
    uint8_t flags = 0;
    // A first byte with the high half F is the flags prefix; any other is already the length of
    // the class name and must stay unread.
    if ((PeekByte() & 0xF0) == 0xF0) {
      flags = Byte() & 0x0F;
      if (flags & kChildPos) Integer(Byte());
    }
    std::string class_name = ShortString();
    std::string name = ShortString();
    Indent(level);
    out_ += (flags & kInherited) ? "inherited " : (flags & kInline) ? "inline " : "object ";
    if (!name.empty()) out_ += name + ": ";
    out_ += class_name + "\n";
    while (PeekByte() != 0) Property(level + 1);
    // Takes the zero that ended the properties. A property begins with the length of its name, so
    // a zero there can only be the end; the child objects follow up to a second zero.
    Byte();
    while (PeekByte() != 0) Object(level + 1);
    Byte();
    Indent(level);
    out_ += "end\n";
  }

  void Property(int level) {
    std::string name = ShortString();
    Indent(level);
    out_ += name + " = ";
    Value(level);
    out_ += "\n";
  }

  // Text quoted the way the IDE writes it: printable runs in quotes, control
  // and non-ASCII characters as #nn.
  void Quoted(const std::u32string& chars) {
    if (chars.empty()) {
      out_ += "''";
      return;
    }
    bool in_quote = false;
    // A run of quoted text opens and closes as the characters demand: A, CR, LF, B gives
    // 'A'#13#10'B', and a quote inside a run is doubled.
    for (char32_t c : chars) {
      if (c >= 32 && c < 127) {
        if (!in_quote) out_ += '\'';
        in_quote = true;
        if (c == '\'') out_ += '\'';
        out_ += static_cast<char>(c);
      } else {
        if (in_quote) out_ += '\'';
        in_quote = false;
        out_ += '#' + std::to_string(static_cast<uint32_t>(c));
      }
    }
    if (in_quote) out_ += '\'';
  }
  static std::u32string FromBytes(const std::string& s) {
    std::u32string r;
    // Through unsigned char, so that byte E9 becomes 233 and not a huge sign-extended number.
    for (unsigned char c : s) r += static_cast<char32_t>(c);
    return r;
  }
  static std::u32string FromUtf16(const std::u16string& s) {
    std::u32string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
      char32_t c = s[i];
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
        // Joins a surrogate pair: D83D DE00 gives 10000 + F400 + 200 = 1F600 in hex. A surrogate
        // without its partner passes through as it is.
        c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
        ++i;
      }
      r += c;
    }
    return r;
  }
  static std::u32string FromUtf8(const std::string& s) {
    std::u32string r;
    for (std::size_t i = 0; i < s.size();) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
      // The mask keeps the payload of the lead byte, 5, 4 or 3 bits for 1, 2 or 3 more bytes. C3
      // A9 gives 3, then 3 * 64 + 29 hex = E9. A sequence cut off by the end of the string yields
      // the bits read so far.
      char32_t v = extra == 0 ? c : c & (0x3F >> extra);
      ++i;
      for (int k = 0; k < extra && i < s.size(); ++k, ++i) v = (v << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
      r += v;
    }
    return r;
  }

  static std::string Float(double v) {
    char buf[64];
    // Stands when no shorter text compares equal, as for a NaN, which is unequal even to itself.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    // Shortest text that reads back to the same value.
    for (int p = 1; p <= 17; ++p) {
      char t[64];
      std::snprintf(t, sizeof t, "%.*g", p, v);
      if (std::strtod(t, nullptr) == v) {
        std::strcpy(buf, t);
        break;
      }
    }
    std::string s(buf);
    // Marks a whole number as a float: 12 gets the zeros, while 0.5, 1e+02 (the shortest text for
    // 100) and inf or nan stay as they are.
    if (s.find_first_of(".eEni") == std::string::npos) s += ".000000000000000000";
    return s;
  }
  // 80-bit extended to double.
  double Extended() {
    Need(10);
    uint64_t mantissa;
    uint16_t se;
    std::memcpy(&mantissa, b_.data() + pos_, 8);
    std::memcpy(&se, b_.data() + pos_ + 8, 2);
    pos_ += 10;
    int exponent = se & 0x7FFF;
    bool negative = (se & 0x8000) != 0;
    if (exponent == 0 && mantissa == 0) return negative ? -0.0 : 0.0;
    // The mantissa is an integer whose top bit weighs 2^63, and the exponent has a bias of 16383.
    // For 1.0 the mantissa is 2^63 and the exponent 16383, so the scale is 2^-63 and the result 1.
    // Magnitudes too large for a double become infinity.
    double v = std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
    return negative ? -v : v;
  }

  void Value(int level) {
    // Lists and collections nest values in values: bounded as objects are,
    // so that no stream can exhaust the stack.
    if (level > 2 * kMaxNesting + 2) Fail("values nested too deeply");
    uint8_t type = Byte();
    switch (type) {
      case vaNull: break;
      case vaList: {
        out_ += "(";
        while (PeekByte() != vaNull) {
          out_ += "\n";
          Indent(level + 1);
          Value(level + 1);
        }
        Byte();
        out_ += ")";
        break;
      }
      case vaInt8: case vaInt16: case vaInt32: case vaInt64:
        out_ += std::to_string(Integer(type));
        break;
      case vaExtended: out_ += Float(Extended()); break;
      case vaDouble: out_ += Float(Read<double>()); break;
      // The float is widened first, so the digits are those of the double: a stored 0.1 comes out
      // as 0.10000000149011612.
      case vaSingle: out_ += Float(Read<float>()); break;
      // Currency is an integer count of ten-thousandths: 125000 gives 12.5.
      case vaCurrency: out_ += Float(static_cast<double>(Read<int64_t>()) / 10000.0); break;
      case vaDate: out_ += Float(Read<double>()); break;
      case vaString: Quoted(FromBytes(ShortString())); break;
      case vaLString: Quoted(FromBytes(Bytes(Read<uint32_t>()))); break;
      case vaUTF8String: Quoted(FromUtf8(Bytes(Read<uint32_t>()))); break;
      case vaWString: {
        uint32_t n = Read<uint32_t>();
        // n counts 16-bit units. It is widened before doubling so that the product cannot wrap at
        // 32 bits, and checked before the string is allocated.
        Need(static_cast<std::size_t>(n) * 2);
        std::u16string w(n, u'\0');
        std::memcpy(w.data(), b_.data() + pos_, static_cast<std::size_t>(n) * 2);
        pos_ += static_cast<std::size_t>(n) * 2;
        Quoted(FromUtf16(w));
        break;
      }
      case vaIdent: out_ += ShortString(); break;
      case vaFalse: out_ += "False"; break;
      case vaTrue: out_ += "True"; break;
      case vaNil: out_ += "nil"; break;
      case vaSet: {
        out_ += "[";
        bool first = true;
        // A set is a run of names ended by an empty one, so a zero length byte closes it and an
        // empty set gives [].
        for (std::string e = ShortString(); !e.empty(); e = ShortString()) {
          if (!first) out_ += ", ";
          out_ += e;
          first = false;
        }
        out_ += "]";
        break;
      }
      case vaBinary: {
        uint32_t n = Read<uint32_t>();
        std::string data = Bytes(n);
        static constexpr char kHex[] = "0123456789ABCDEF";
        out_ += "{";
        for (std::size_t i = 0; i < data.size(); ++i) {
          // Starts a line before every 32nd byte: 40 bytes make lines of 64 and 16 digits, and no
          // data gives {}.
          if (i % 32 == 0) {
            out_ += "\n";
            Indent(level + 1);
          }
          unsigned char c = static_cast<unsigned char>(data[i]);
          out_ += kHex[c >> 4];
          out_ += kHex[c & 15];
        }
        out_ += "}";
        break;
      }
      case vaCollection: {
        out_ += "<";
        while (PeekByte() != vaNull) {
          out_ += "\n";
          Indent(level + 1);
          out_ += "item";
          // An item may begin with an integer, written as [n]. Its tag is only peeked at, since
          // without one this byte is the vaList that opens the item.
          uint8_t t = PeekByte();
          if (t == vaInt8 || t == vaInt16 || t == vaInt32) {
            Byte();
            out_ += " [" + std::to_string(Integer(t)) + "]";
          }
          out_ += "\n";
          if (Byte() != vaList) Fail("collection item expected");
          while (PeekByte() != 0) Property(level + 2);
          // Ends this item's properties; the collection has a zero of its own after the last item.
          Byte();
          Indent(level + 1);
          out_ += "end";
        }
        Byte();
        out_ += ">";
        break;
      }
      default: Fail("unknown value type " + std::to_string(type));
    }
  }

  // Views of the caller's memory, which must outlive the Converter.
  std::string_view b_;
  std::string_view file_;
  // Next byte to read, never past the end of b_; the checks before each read keep it so.
  std::size_t pos_ = 0;
  std::string out_;
};

}  // namespace

bool IsBinaryForm(std::string_view bytes) {
  // substr shortens at the end of the view, so input under four bytes just compares unequal.
  if (bytes.substr(0, 4) == "TPF0") return true;
  // A resource header (FF 0A ...), also one cut short; FF FE is a text
  // form's UTF-16 byte order mark.
  return !bytes.empty() && static_cast<uint8_t>(bytes[0]) == kResourceMark &&
         (bytes.size() == 1 || static_cast<uint8_t>(bytes[1]) == kRcData);
}

// Throws EOwnHandledError on malformed input. A true from IsBinaryForm does not rule that out, as
// it looks at the first bytes only.
std::string ConvertBinaryFormToText(std::string_view bytes, std::string_view file_name) {
  return Converter(bytes, file_name).Run();
}

}  // namespace source
