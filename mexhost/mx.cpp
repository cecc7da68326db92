// libmx of our stand-in MATLAB host: arrays, memory blocks, what a MEX call owns.
#include "matrix.h"
#include "mexhost/mx_host.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// An array. Numeric, logical and char arrays keep rows * columns elements in
// data (NULL when empty); a struct array keeps one value per element and field
// in fields, element by element.
struct mxArray_tag {
  ~mxArray_tag() { std::free(data); }

  mxClassID class_id = mxUNKNOWN_CLASS;
  size_t rows = 0;
  size_t columns = 0;
  void* data = nullptr;
  std::vector<std::string> field_names;
  std::vector<mxArray*> fields;
  mxArray* parent = nullptr;  // the struct array holding this one, if any
  bool in_call = false;       // made during the open call and not handed to the caller
};

namespace {

// Everything the host holds. Arrays and blocks made while a call is open belong
// to it until the call ends.
struct Host {
  std::unordered_set<mxArray*> arrays;
  std::unordered_map<void*, bool> blocks;  // block -> belongs to the open call
  bool call_open = false;
  int32_t fail_after = 0;
  int32_t fail_count = 0;
  uint64_t max_bytes = 0;  // 0: no limit
};

Host& TheHost() {
  static Host host;
  return host;
}

// Bytes per element, by class number; 0 for classes without element data.
constexpr size_t kElementSize[] = {
    0,                  // unknown
    0,                  // cell
    0,                  // struct
    sizeof(mxLogical),  // logical
    sizeof(mxChar),     // char
    0,                  // void
    sizeof(double),     // double
    sizeof(float),      // single
    1,
    1,  // int8, uint8
    2,
    2,  // int16, uint16
    4,
    4,  // int32, uint32
    8,
    8,  // int64, uint64
    0,  // function
};
static_assert(sizeof(kElementSize) / sizeof(kElementSize[0]) == mxFUNCTION_CLASS + 1);

size_t ElementSize(int id) {
  return id >= mxUNKNOWN_CLASS && id <= mxFUNCTION_CLASS ? kElementSize[id] : 0;
}

// A class a C caller passed, read as the int it is: a value outside mxClassID
// is the caller's to pass, but reading it as the C++ enumeration is undefined.
int ClassNumber(const mxClassID& id) {
  int number = 0;
  static_assert(sizeof number == sizeof id);
  std::memcpy(&number, &id, sizeof number);
  return number;
}

bool IsNumericClass(mxClassID id) { return id >= mxDOUBLE_CLASS && id <= mxUINT64_CLASS; }

// Every public function that allocates asks here once, so a test can make any
// one of them fail.
bool AllocationAllowed() {
  Host& host = TheHost();
  if (host.fail_after > 0) {
    --host.fail_after;
    return true;
  }
  if (host.fail_count > 0) {
    --host.fail_count;
    return false;
  }
  return true;
}

// Whether a block or an array's data of that many bytes may be made.
bool SizeAllowed(size_t bytes) {
  const uint64_t limit = TheHost().max_bytes;
  return limit == 0 || bytes <= limit;
}

bool Known(const mxArray* array) {
  return array != nullptr && TheHost().arrays.count(const_cast<mxArray*>(array)) != 0;
}

// A zero-filled array of the class, registered with the host; NULL when the
// sizes overflow or memory runs out.
mxArray* NewArray(mxClassID id, size_t rows, size_t columns,
                  const std::vector<std::string>& field_names = {}) noexcept {
  try {
    if (columns != 0 && rows > SIZE_MAX / columns) return nullptr;
    const size_t count = rows * columns;
    auto array = std::make_unique<mxArray_tag>();
    array->class_id = id;
    array->rows = rows;
    array->columns = columns;
    const size_t size = ElementSize(id);
    if (size != 0 && (count > SIZE_MAX / size || !SizeAllowed(count * size))) return nullptr;
    if (size != 0 && count != 0) {
      array->data = std::calloc(count, size);
      if (array->data == nullptr) return nullptr;
    }
    if (id == mxSTRUCT_CLASS) {
      if (!field_names.empty() && count > SIZE_MAX / field_names.size()) return nullptr;
      array->field_names = field_names;
      array->fields.assign(count * field_names.size(), nullptr);
    }
    Host& host = TheHost();
    array->in_call = host.call_open;
    host.arrays.insert(array.get());
    return array.release();
  } catch (...) {
    return nullptr;
  }
}

// Takes the array out of the struct that holds it.
void Detach(mxArray* array) {
  if (array->parent == nullptr) return;
  for (mxArray*& slot : array->parent->fields) {
    if (slot == array) slot = nullptr;
  }
  array->parent = nullptr;
}

void DestroyTree(mxArray* array) {
  for (mxArray* child : array->fields) {
    if (child != nullptr) {
      child->parent = nullptr;
      DestroyTree(child);
    }
  }
  TheHost().arrays.erase(array);
  delete array;
}

// Hands the array and what it contains to the caller.
void Keep(mxArray* array) {
  array->in_call = false;
  for (mxArray* child : array->fields) {
    if (child != nullptr) Keep(child);
  }
}

mxArray* Copy(const mxArray* array) {
  mxArray* copy = NewArray(array->class_id, array->rows, array->columns, array->field_names);
  if (copy == nullptr) return nullptr;
  if (array->data != nullptr) {
    std::memcpy(copy->data, array->data,
                array->rows * array->columns * ElementSize(array->class_id));
  }
  for (size_t i = 0; i < array->fields.size(); ++i) {
    if (array->fields[i] == nullptr) continue;
    mxArray* field = Copy(array->fields[i]);
    if (field == nullptr) {
      DestroyTree(copy);
      return nullptr;
    }
    field->parent = copy;
    copy->fields[i] = field;
  }
  return copy;
}

void* NewBlock(size_t bytes) noexcept {
  if (!SizeAllowed(bytes)) return nullptr;
  void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
  if (block == nullptr) return nullptr;
  try {
    Host& host = TheHost();
    host.blocks.emplace(block, host.call_open);
  } catch (...) {
    std::free(block);
    return nullptr;
  }
  return block;
}

// Writes the first `count` units of a char array as 8-bit text and a NUL.
void CopyText(const mxArray* array, char* text, size_t count) {
  const mxChar* units = static_cast<const mxChar*>(array->data);
  for (size_t i = 0; i < count; ++i) text[i] = units[i] <= 0xFF ? static_cast<char>(units[i]) : '?';
  text[count] = '\0';
}

// Index of the field in a struct array, -1 when it has none of that name.
int FieldNumber(const mxArray* array, const char* field) {
  if (array == nullptr || field == nullptr || array->class_id != mxSTRUCT_CLASS) return -1;
  for (size_t i = 0; i < array->field_names.size(); ++i) {
    if (array->field_names[i] == field) return static_cast<int>(i);
  }
  return -1;
}

// The slot of field `field` of element `index`, or NULL.
mxArray** FieldSlot(const mxArray* array, int index, const char* field) {
  const int number = FieldNumber(array, field);
  if (number < 0 || index < 0 || static_cast<size_t>(index) >= array->rows * array->columns) {
    return nullptr;
  }
  const size_t slot = static_cast<size_t>(index) * array->field_names.size() + number;
  return const_cast<mxArray**>(&array->fields[slot]);
}

}  // namespace

extern "C" {

void* mxGetData(const mxArray* array) { return array != nullptr ? array->data : nullptr; }

double* mxGetPr(const mxArray* array) {
  return mxIsDouble(array) ? static_cast<double*>(array->data) : nullptr;
}

mxLogical* mxGetLogicals(const mxArray* array) {
  return mxIsLogical(array) ? static_cast<mxLogical*>(array->data) : nullptr;
}

size_t mxGetNumberOfElements(const mxArray* array) {
  return array != nullptr ? array->rows * array->columns : 0;
}

size_t mxGetM(const mxArray* array) { return array != nullptr ? array->rows : 0; }

size_t mxGetN(const mxArray* array) { return array != nullptr ? array->columns : 0; }

int mxGetNumberOfDimensions_700(const mxArray* array) { return array != nullptr ? 2 : 0; }

mxClassID mxGetClassID(const mxArray* array) {
  return array != nullptr ? array->class_id : mxUNKNOWN_CLASS;
}

bool mxIsComplex(const mxArray*) { return false; }

bool mxIsSparse(const mxArray*) { return false; }

bool mxIsNumeric(const mxArray* array) { return IsNumericClass(mxGetClassID(array)); }

bool mxIsChar(const mxArray* array) { return mxGetClassID(array) == mxCHAR_CLASS; }

bool mxIsStruct(const mxArray* array) { return mxGetClassID(array) == mxSTRUCT_CLASS; }

bool mxIsLogical(const mxArray* array) { return mxGetClassID(array) == mxLOGICAL_CLASS; }

bool mxIsDouble(const mxArray* array) { return mxGetClassID(array) == mxDOUBLE_CLASS; }

bool mxIsEmpty(const mxArray* array) { return mxGetNumberOfElements(array) == 0; }

int mxGetString_700(const mxArray* array, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 1;
  if (!mxIsChar(array)) {
    buffer[0] = '\0';
    return 1;
  }
  const size_t count = mxGetNumberOfElements(array);
  const size_t room = static_cast<size_t>(size) - 1;
  CopyText(array, buffer, count < room ? count : room);
  return count > room ? 1 : 0;
}

char* mxArrayToString(const mxArray* array) {
  if (!AllocationAllowed() || !mxIsChar(array)) return nullptr;
  const size_t count = mxGetNumberOfElements(array);
  if (count == SIZE_MAX) return nullptr;
  char* text = static_cast<char*>(NewBlock(count + 1));
  if (text != nullptr) CopyText(array, text, count);
  return text;
}

void* mxCalloc(size_t count, size_t size) {
  if (!AllocationAllowed()) return nullptr;
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  return NewBlock(count * size);
}

void* mxMalloc(size_t size) { return AllocationAllowed() ? NewBlock(size) : nullptr; }

void mxFree(void* block) {
  Host& host = TheHost();
  const auto found = host.blocks.find(block);
  if (found == host.blocks.end()) return;
  host.blocks.erase(found);
  std::free(block);
}

mxArray* mxCreateNumericMatrix_700(int rows, int columns, mxClassID class_id,
                                   mxComplexity complexity) {
  if (!AllocationAllowed() || rows < 0 || columns < 0 || complexity != mxREAL ||
      ElementSize(ClassNumber(class_id)) == 0) {
    return nullptr;
  }
  return NewArray(class_id, static_cast<size_t>(rows), static_cast<size_t>(columns));
}

mxArray* mxCreateDoubleMatrix_700(int rows, int columns, mxComplexity complexity) {
  return mxCreateNumericMatrix_700(rows, columns, mxDOUBLE_CLASS, complexity);
}

mxArray* mxCreateDoubleScalar(double value) {
  mxArray* array = mxCreateNumericMatrix_700(1, 1, mxDOUBLE_CLASS, mxREAL);
  if (array != nullptr) *static_cast<double*>(array->data) = value;
  return array;
}

mxArray* mxCreateLogicalScalar(mxLogical value) {
  mxArray* array = mxCreateNumericMatrix_700(1, 1, mxLOGICAL_CLASS, mxREAL);
  if (array != nullptr) *static_cast<mxLogical*>(array->data) = value;
  return array;
}

mxArray* mxCreateString(const char* text) {
  if (text == nullptr) return nullptr;
  return mxCreateCharMatrixFromStrings_700(text[0] != '\0' ? 1 : 0, &text);
}

mxArray* mxCreateCharMatrixFromStrings_700(int count, const char** texts) {
  if (!AllocationAllowed() || count < 0 || (count > 0 && texts == nullptr)) return nullptr;
  size_t columns = 0;
  for (int row = 0; row < count; ++row) {
    if (texts[row] == nullptr) return nullptr;
    const size_t length = std::strlen(texts[row]);
    if (length > columns) columns = length;
  }
  const size_t rows = static_cast<size_t>(count);
  mxArray* array = NewArray(mxCHAR_CLASS, rows, columns);
  if (array == nullptr) return nullptr;
  mxChar* units = static_cast<mxChar*>(array->data);
  for (size_t row = 0; row < rows; ++row) {
    const unsigned char* text = reinterpret_cast<const unsigned char*>(texts[row]);
    bool ended = false;
    for (size_t column = 0; column < columns; ++column) {
      ended = ended || text[column] == '\0';
      units[row + column * rows] = ended ? ' ' : text[column];
    }
  }
  return array;
}

mxArray* mxCreateStructMatrix_700(int rows, int columns, int field_count,
                                  const char** field_names) {
  if (!AllocationAllowed() || rows < 0 || columns < 0 || field_count < 0 ||
      (field_count > 0 && field_names == nullptr)) {
    return nullptr;
  }
  std::vector<std::string> names;
  try {
    for (int i = 0; i < field_count; ++i) {
      const char* name = field_names[i];
      if (name == nullptr || name[0] == '\0') return nullptr;
      for (const std::string& earlier : names) {
        if (earlier == name) return nullptr;
      }
      names.emplace_back(name);
    }
  } catch (...) {
    return nullptr;
  }
  return NewArray(mxSTRUCT_CLASS, static_cast<size_t>(rows), static_cast<size_t>(columns), names);
}

void mxSetField_700(mxArray* array, int index, const char* field, mxArray* value) {
  mxArray** slot = FieldSlot(array, index, field);
  if (slot == nullptr || (value != nullptr && !Known(value))) return;
  for (const mxArray* holder = array; holder != nullptr; holder = holder->parent) {
    if (holder == value) return;
  }
  if (*slot != nullptr) (*slot)->parent = nullptr;
  if (value != nullptr) {
    Detach(value);
    value->parent = array;
  }
  *slot = value;
}

mxArray* mxGetField_700(const mxArray* array, int index, const char* field) {
  mxArray** slot = FieldSlot(array, index, field);
  return slot != nullptr ? *slot : nullptr;
}

mxArray* mxGetProperty(const mxArray*, size_t, const char*) { return nullptr; }

int mxGetFieldNumber(const mxArray* array, const char* field) { return FieldNumber(array, field); }

int mxGetNumberOfFields(const mxArray* array) {
  return mxIsStruct(array) ? static_cast<int>(array->field_names.size()) : 0;
}

const char* mxGetFieldNameByNumber(const mxArray* array, int number) {
  if (number < 0 || number >= mxGetNumberOfFields(array)) return nullptr;
  return array->field_names[static_cast<size_t>(number)].c_str();
}

void mxDestroyArray(mxArray* array) {
  if (!Known(array)) return;
  Detach(array);
  DestroyTree(array);
}

mxArray* mxDuplicateArray(const mxArray* array) {
  if (!AllocationAllowed() || array == nullptr) return nullptr;
  return Copy(array);
}

int32_t MxHostBeginCall(void) {
  Host& host = TheHost();
  if (host.call_open) return 0;
  host.call_open = true;
  return 1;
}

void MxHostEndCall(mxArray* const* keep, int32_t count) {
  Host& host = TheHost();
  if (!host.call_open) return;
  for (int32_t i = 0; keep != nullptr && i < count; ++i) {
    if (Known(keep[i])) Keep(keep[i]);
  }
  // What stays refers to nothing that goes, and the other way round.
  for (mxArray* array : host.arrays) {
    if (!array->in_call) continue;
    for (mxArray* child : array->fields) {
      if (child != nullptr && !child->in_call) child->parent = nullptr;
    }
    if (array->parent != nullptr && !array->parent->in_call) Detach(array);
  }
  for (auto it = host.arrays.begin(); it != host.arrays.end();) {
    if ((*it)->in_call) {
      delete *it;
      it = host.arrays.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = host.blocks.begin(); it != host.blocks.end();) {
    if (it->second) {
      std::free(it->first);
      it = host.blocks.erase(it);
    } else {
      ++it;
    }
  }
  host.call_open = false;
}

int64_t MxHostLiveAllocations(void) {
  const Host& host = TheHost();
  return static_cast<int64_t>(host.arrays.size() + host.blocks.size());
}

void MxHostFailAllocations(int32_t after, int32_t count) {
  Host& host = TheHost();
  host.fail_after = after > 0 ? after : 0;
  host.fail_count = count > 0 ? count : 0;
}

void MxHostSetMaxArrayBytes(uint64_t bytes) { TheHost().max_bytes = bytes; }

}  // extern "C"
