export default {
  code: 'SEC-E',
  nameVi: 'Người nước ngoài',
  nameEn: 'Foreign workers',
  groups: [
    {
      label: 'Người lao động nước ngoài',
      items: [
        ['Danh sách người lao động nước ngoài kèm giấy phép lao động hoặc xác nhận không thuộc diện cấp giấy phép còn hiệu lực', 'List of foreign workers with valid work permits or work-permit exemptions'],
        ['Văn bản chấp thuận nhu cầu sử dụng người lao động nước ngoài', 'Approval of the need to employ foreign workers'],
        ['Hợp đồng lao động của người lao động nước ngoài phù hợp với thời hạn giấy phép lao động', 'Foreign workers\' contracts match the term of their work permits'],
        ['Thị thực, thẻ tạm trú phù hợp với mục đích lao động và còn hạn', 'Visas and temporary residence cards fit the purpose of employment and are valid'],
        ['Người lao động nước ngoài thuộc diện được tham gia bảo hiểm xã hội bắt buộc', 'Foreign workers who are covered are enrolled in compulsory social insurance'],
        ['Chính sách nhập cư nội bộ: kiểm tra giấy tờ, theo dõi hạn giấy phép và không giữ hộ chiếu của người lao động', 'Internal immigration policy: document checks, tracking permit expiry, never holding workers\' passports'],
      ],
    },
  ],
};
