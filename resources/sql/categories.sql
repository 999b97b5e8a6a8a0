-- The categories with their names, in code order.
SELECT Category, Name FROM ToyCategory ORDER BY Category
