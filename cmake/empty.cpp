namespace {
[[maybe_unused]] int okrevia_empty_unit = 0;
}
