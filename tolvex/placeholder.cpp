// The component's implementation.
